#!/usr/bin/env bash
# The set-up scripts run against stand-ins for dpkg-query, apt-get, sudo, id,
# cmake and the data tool placed first on PATH: each test checks the exact
# commands a script runs and its exit status, and nothing touches the system.
# tests/scripts/test_scripts.sh [SOURCE_DIR]
set -uo pipefail
export LC_ALL=C
unset DEBIAN_FRONTEND
src=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# --- stand-ins -------------------------------------------------------------
# Every stand-in appends its command line to $LOG, one line per call.
bin=$work/bin
mkdir -p "$bin"
cat >"$bin/dpkg-query" <<'SH'
#!/usr/bin/env bash
# dpkg-query -W -f=... NAME: installed when NAME is in $INSTALLED.
name=${!#}
for p in $INSTALLED; do
  if [ "$p" = "$name" ]; then printf 'install ok installed'; exit 0; fi
done
echo "dpkg-query: no packages found matching $name" >&2
exit 1
SH
cat >"$bin/apt-get" <<'SH'
#!/usr/bin/env bash
echo "${AS_ROOT_BY:-}apt-get $* [DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}]" >>"$LOG"
case " $* " in *" install "*) exit "${APT_INSTALL_STATUS:-0}";; esac
exit 0
SH
cat >"$bin/sudo" <<'SH'
#!/usr/bin/env bash
# Runs the command as the stand-in root would, marking what it runs.
echo "sudo $*" >>"$LOG"
AS_ROOT_BY="(sudo) " exec "$@"
SH
cat >"$bin/id" <<'SH'
#!/usr/bin/env bash
if [ "${1:-}" = -u ]; then echo "$FAKE_UID"; else echo "uid=$FAKE_UID"; fi
SH
cat >"$bin/cmake" <<'SH'
#!/usr/bin/env bash
echo "cmake $*" >>"$LOG"
if [ "$*" = "--build build --target help" ]; then
  printf '%s\n' 'The following are some of the valid targets for this Makefile:' \
    'all: phony' 'falakin: phony' 'falakin-data: phony' 'zehkan: phony' 'bde: phony'
fi
exit 0
SH
chmod +x "$bin"/*
export PATH="$bin:$PATH"

# Every package the install script names.
all_packages=$(sed -n '/^PACKAGES=(/,/^)/p' "$src/scripts/install-deps.sh" | sed '1d;$d' | tr -s ' \n' ' ')

# expect NAME WANTED_STATUS STATUS WANTED_LOG: compares and reports.
expect() {
  local name=$1 want_status=$2 status=$3 want_log=$4
  local got_log
  got_log=$(cat "$LOG" 2>/dev/null || true)
  if [ "$status" != "$want_status" ] || [ "$got_log" != "$want_log" ]; then
    echo "FAIL: $name"
    echo "  status $status, wanted $want_status"
    diff <(echo "$want_log") <(echo "$got_log") | sed 's/^/  /'
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

# --- install-deps.sh ---------------------------------------------------------
install_case() {
  local name=$1 uid=$2 installed=$3 apt_status=$4 want_status=$5 want_log=$6
  export LOG=$work/log FAKE_UID=$uid INSTALLED=$installed APT_INSTALL_STATUS=$apt_status
  rm -f "$LOG"
  "$src/scripts/install-deps.sh" >/dev/null 2>&1
  expect "install-deps: $name" "$want_status" $? "$want_log"
}

missing="clang-format xvfb"
present=$(for p in $all_packages; do case " $missing " in *" $p "*) ;; *) printf '%s ' "$p";; esac; done)
update="apt-get -o DPkg::Lock::Timeout=600 update -qq [DEBIAN_FRONTEND=]"
install="apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends xvfb clang-format \
[DEBIAN_FRONTEND=noninteractive]"
install_case "root, nothing missing" 0 "$all_packages" 0 0 ""
install_case "user, nothing missing" 1000 "$all_packages" 0 0 ""
install_case "root, two missing: apt-get runs directly" 0 "$present" 0 0 "$update
$install"
install_case "user, two missing: apt-get runs through sudo" 1000 "$present" 0 0 "sudo ${update% \[*}
(sudo) $update
sudo env DEBIAN_FRONTEND=noninteractive ${install% \[*}
(sudo) $install"
install_case "root, install fails: the script fails" 0 "$present" 100 100 "$update
$install"

# --- prepare-run.sh ----------------------------------------------------------
build=$work/build
mkdir -p "$build/tools"
cat >"$build/tools/falakin-data" <<'SH'
#!/usr/bin/env bash
echo "falakin-data $*" >>"$LOG"
mkdir -p "$2/Data"
SH
chmod +x "$build/tools/falakin-data"
export LOG=$work/log
fonts="Iransys.fon PLOTUSB.TTF PTITRB.TTF PTRAFIC.TTF PTRAFICB.TTF db.fon"
prepare_case() {
  local name=$1 program=$2 dir=$3 want_log=$4
  rm -f "$LOG"
  "$src/scripts/prepare-run.sh" "$program" "$dir" "$build" >/dev/null 2>&1
  local status=$?
  local got_fonts
  got_fonts=$(ls "$dir/Fonts" 2>/dev/null | sort | tr '\n' ' ')
  [ "$got_fonts" = "$fonts " ] || { echo "  fonts: $got_fonts"; status=fonts; }
  expect "prepare-run: $name" 0 "$status" "$want_log"
}
prepare_case "falakin: demo Data made" falakin "$work/run/falakin" "falakin-data create $work/run/falakin --demo"
echo "typed by the user" >"$work/run/falakin/Data/kept"
prepare_case "falakin again: Data kept" falakin "$work/run/falakin" ""
[ -f "$work/run/falakin/Data/kept" ] || { echo "FAIL: the user's Data was replaced"; failures=$((failures + 1)); }
prepare_case "zehkan: its own demo Data" zehkan "$work/run/zehkan" "falakin-data create $work/run/zehkan --zehkan --demo"

# --- run.sh ------------------------------------------------------------------
# A copy of the tree's scripts, so that run.sh's own folder holds the build
# and run folders the test makes.
top=$work/top
mkdir -p "$top/scripts"
cp "$src/run.sh" "$top/"
cp "$src"/scripts/*.sh "$top/scripts/"
mkdir -p "$top/build/tools"
cp "$build/tools/falakin-data" "$top/build/tools/"
export FAKE_UID=0 INSTALLED="$all_packages"
run_case() {
  local name=$1 want_status=$2 want_log=$3
  shift 3
  rm -f "$LOG"
  (cd "$work" && "$top/run.sh" "$@" >"$work/out" 2>&1)
  expect "run.sh: $name" "$want_status" $? "$want_log"
}
run_case "an unknown program is refused before anything runs" 2 "" ledger
run_case "zehkan not built: prepares its run folder and stops" 0 "cmake -S . -B build -G Ninja
cmake --build build --target help
cmake --build build --target falakin-data zehkan
falakin-data create $top/run/zehkan --zehkan --demo" zehkan
grep -q "zehkan is not built yet" "$work/out" || { echo "FAIL: run.sh did not say zehkan is not built"; failures=$((failures + 1)); }
mkdir -p "$top/build/falakin"
cat >"$top/build/falakin/falakin" <<'SH'
#!/usr/bin/env bash
echo "falakin started in $PWD" >>"$LOG"
SH
chmod +x "$top/build/falakin/falakin"
run_case "falakin: built, prepared and started in its run folder" 0 "cmake -S . -B build -G Ninja
cmake --build build --target help
cmake --build build --target falakin falakin-data
falakin-data create $top/run/falakin --demo
falakin started in $top/run/falakin"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
