#!/usr/bin/env bash
# Draws FALAKIN's reference windows over the demo data to PNG files for a
# person to look at: scripts/render-windows.sh [BUILD_DIR]
# The pictures go to BUILD_DIR/renders/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target render-reference-windows
QT_QPA_PLATFORM=offscreen "$build/tests/falakin/reference/render-reference-windows"
echo "pictures in $build/renders/"
