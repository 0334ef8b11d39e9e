#!/usr/bin/env bash
# Installs what the project needs, builds it, and runs every test:
# the whole suite (windows under the offscreen platform, the set-up scripts
# against stand-ins), then every test program again, built with
# AddressSanitizer and UBSan.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
scripts/install-deps.sh
scripts/check-format.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Far above the slowest test, sanitizer build included: a test that waits
# for ever fails here instead of holding up the run.
timeout=300

scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs" --timeout "$timeout"

# The planning windows once more under a locale that writes a comma for the
# decimal sign, compiled into the build folder: the programs take the
# environment's locale at start-up.
mkdir -p build/locale
localedef -i tg_TJ -f UTF-8 build/locale/tg_TJ.UTF-8
LOCPATH="$top/build/locale" LC_ALL=tg_TJ.UTF-8 \
  ctest --test-dir build --output-on-failure -j "$jobs" -L gui -R '^planning_' --timeout "$timeout"

# The sanitizer build: every test, the windows' too. Leak checks stay on for
# the core; Qt keeps allocations of its own to the end of a window program,
# so the window tests run without them.
scripts/build.sh build-sanitize -DFALAKIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-sanitize -L core --output-on-failure -j "$jobs" --timeout "$timeout"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize -L gui --output-on-failure -j "$jobs" --timeout "$timeout"
