#!/usr/bin/env bash
# The start-up bench leaves nothing in the temporary folder, whether FALAKIN
# shows its main window, ends before it, or its run folder cannot be
# prepared. Each case runs the bench once on a virtual display of its own
# with TMPDIR at a fresh folder.
# tests/scripts/test_bench_startup.sh BENCH
set -uo pipefail
bench=$1
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
  rm -rf "$work"
}
trap cleanup EXIT
failures=0

# Xvfb takes the first free display and names it once it accepts clients, so
# runs of this test at the same time never meet.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 number <"$work/display" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$number"
unset QT_QPA_PLATFORM
# A session's own runtime folder, as a user's has: without one Qt makes one
# in the temporary folder.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A build folder of stand-ins: a FALAKIN that ends at once and a data tool
# that makes the Data folder, or fails when told to.
stand_in=$work/build
mkdir -p "$stand_in/falakin" "$stand_in/tools"
printf '#!/bin/sh\nexit 1\n' >"$stand_in/falakin/falakin"
printf '#!/bin/sh\n[ -z "$DATA_TOOL_FAILS" ] || exit 1\nmkdir -p "$2/Data"\n' >"$stand_in/tools/falakin-data"
chmod +x "$stand_in/falakin/falakin" "$stand_in/tools/falakin-data"

# bench_case NAME FALAKIN_EXE DATA_TOOL_FAILS WANTED_OUTPUT
bench_case() {
  local name=$1 program=$2 tool_fails=$3 wanted=$4
  local tmp=$work/tmp-$((++case_number))
  mkdir "$tmp"
  TMPDIR=$tmp FALAKIN_EXE=$program DATA_TOOL_FAILS=$tool_fails timeout 240 "$bench" >"$work/out" 2>&1
  local left
  left=$(ls -A "$tmp")
  if ! grep -q -- "$wanted" "$work/out" || [ -n "$left" ]; then
    echo "FAIL: $name"
    [ -z "$left" ] || echo "  left in the temporary folder: $left"
    grep -q -- "$wanted" "$work/out" || { echo "  no \"$wanted\" in:"; sed 's/^/  /' "$work/out"; }
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}
case_number=0
bench_case "FALAKIN shows its main window" "" "" "_median"
bench_case "FALAKIN ends before its main window" "$stand_in/falakin/falakin" "" "ended before its main window"
bench_case "the run folder cannot be prepared" "$stand_in/falakin/falakin" 1 "run folder could not be made"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
