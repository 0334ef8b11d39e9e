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
cmake -S . -B build -G Ninja >/dev/null
# Build only what runs: the program and the tool that makes its Data folder.
targets=$(cmake --build build --target help | sed -n 's/^\([a-z-]*\): .*/\1/p' | grep -x -E "$program|falakin-data" || true)
[ -n "$targets" ] && cmake --build build --target $targets
scripts/prepare-run.sh "$program" "$top/run/$program" build

exe="$top/build/$program/$program"
if [ ! -x "$exe" ]; then
  echo "$program is not built yet; built: ${targets:-nothing}."
  exit 0
fi
cd "$top/run/$program"
exec "$exe"
