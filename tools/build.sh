#!/usr/bin/env bash
# Configures build/ once and builds it, showing ninja's progress line by
# line; an up-to-date build prints nothing. The tree carries the test
# timing (QUORVANE_TEST_TIMING: a test copy of the program whose timers the
# tests may speed up); the program itself and its package never do.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/build.ninja ]]; then
  echo "Configuring build/ (the first build takes a few minutes)."
  cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_TEST_TIMING=ON >/dev/null
elif [[ -f build/CMakeCache.txt ]] && ! grep -qx 'QUORVANE_TEST_TIMING:BOOL=ON' build/CMakeCache.txt; then
  cmake build -DQUORVANE_TEST_TIMING=ON >/dev/null
fi
set +e
ninja -C build "$@" |
  grep --line-buffered -vE '^ninja: (Entering|Leaving) directory|^ninja: no work to do|Re-checking globbed directories'
exit "${PIPESTATUS[0]}"
