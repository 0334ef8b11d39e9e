#!/usr/bin/env bash
# Fills a Fonts folder with the FarsiWeb fonts under the file names the
# programs register at start-up: scripts/install-fonts.sh falakin|zehkan DIR
set -euo pipefail
program=$1; dir=$2
src=/usr/share/fonts/truetype/farsiweb
mkdir -p "$dir"
copy() { [ -f "$dir/$2" ] || cp "$src/$1" "$dir/$2"; }
copy nazli.ttf db.fon
copy nazli.ttf PLOTUSB.TTF
copy titr.ttf PTITRB.TTF
copy homa.ttf PTRAFIC.TTF
copy nazlib.ttf PTRAFICB.TTF
copy nazli.ttf Iransys.fon
