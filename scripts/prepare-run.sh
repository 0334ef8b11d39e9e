#!/usr/bin/env bash
# Prepares a run folder: scripts/prepare-run.sh falakin|zehkan DIR BUILD_DIR
# The Data folder and settings are made once with demo content and then kept,
# so what a user enters survives the next start.
set -euo pipefail
program=$1; dir=$2; build=$3
mkdir -p "$dir"
tool="$build/tools/falakin-data"
if [ -x "$tool" ] && [ ! -d "$dir/Data" ]; then
  if [ "$program" = zehkan ]; then "$tool" create "$dir" --zehkan --demo; else "$tool" create "$dir" --demo; fi
fi
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-fonts.sh" "$program" "$dir/Fonts"
