#!/usr/bin/env bash
# Times FALAKIN from its start to its main window on the screen, under a
# fresh virtual X display:
#   scripts/measure-startup.sh [BUILD_DIR] [DISPLAY_NUMBER] [OTHER_BUILD_DIR]
# The timing is bench/bench_startup's (built with the benchmarks), which
# watches the display for the main window; it prints the median of 15
# starts. With OTHER_BUILD_DIR the two builds take turns, three rounds each,
# on the same display, so a before and an after meet the same conditions.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
display=${2:-48}
other=${3:+$(cd "$3" && pwd)}
bench="$build/bench/bench_startup"
[ -x "$bench" ] || { echo "no $bench (configure with the benchmarks and build it)" >&2; exit 1; }
[ -z "$other" ] || [ -x "$other/falakin/falakin" ] || { echo "no $other/falakin/falakin" >&2; exit 1; }

xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    # The next measurement may take the same display number.
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start on :$display" >&2; exit 1; }
unset QT_QPA_PLATFORM

median() { "$bench" 2>/dev/null | awk '/_median/ {print $2 " " $3}'; }
if [ -z "$other" ]; then
  echo "$build: $(median)"
else
  for round in 1 2 3; do
    echo "round $round, $build: $(median)"
    echo "round $round, $other: $(FALAKIN_EXE="$other/falakin/falakin" median)"
  done
fi
