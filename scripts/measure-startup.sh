#!/usr/bin/env bash
# Times FALAKIN from its start to its main window on the screen, under a
# virtual X display: scripts/measure-startup.sh [BUILD_DIR] [DISPLAY_NUMBER] [RUNS]
# Each run starts the program in a fresh demo run folder, waits for the
# window titled FALAKIN to be mapped, and prints the milliseconds it took;
# the median of the runs comes last.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
display=${2:-48}
runs=${3:-9}
exe="$build/falakin/falakin"
[ -x "$exe" ] || { echo "no $exe" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
unset QT_QPA_PLATFORM

"$top/scripts/prepare-run.sh" falakin "$work/run" "$build" >/dev/null
times=()
for i in $(seq "$runs"); do
  cd "$work/run"
  start=$(date +%s%N)
  "$exe" >/dev/null 2>&1 &
  pid=$!
  while ! xwininfo -root -tree 2>/dev/null | grep -q '"FALAKIN"'; do
    kill -0 "$pid" 2>/dev/null || { echo "FALAKIN ended before its window showed" >&2; exit 1; }
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  ms=$(((end - start) / 1000000))
  times+=("$ms")
  echo "run $i: $ms ms"
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median: " a[int((NR+1)/2)] " ms"}'
