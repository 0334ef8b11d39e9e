#!/usr/bin/env bash
# Installs what the project needs, builds it, prepares a run folder with
# demo data and starts a program in it:
#   ./run.sh           FALAKIN in run/falakin
#   ./run.sh zehkan    ZEHKAN in run/zehkan
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
program=${1:-falakin}
case "$program" in falakin|zehkan) ;; *) echo "usage: ./run.sh [falakin|zehkan]" >&2; exit 2;; esac

scripts/install-deps.sh
scripts/build.sh build
scripts/prepare-run.sh "$program" "$top/run/$program" build

exe="$top/build/$program/$program"
if [ ! -x "$exe" ]; then
  echo "Built: $(cd build && find . -maxdepth 3 -type f -executable -name '*' ! -name '*.so*' | grep -v CMakeFiles | sort | tr '\n' ' ')"
  echo "$program is not built yet."
  exit 0
fi
cd "$top/run/$program"
exec "$exe"
