#!/usr/bin/env bash
# Configures build/ once and builds it, showing ninja's progress line by
# line; an up-to-date build prints nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/build.ninja ]]; then
  echo "Configuring build/ (the first build takes a few minutes)."
  cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
set +e
ninja -C build "$@" |
  grep --line-buffered -vE '^ninja: (Entering|Leaving) directory|^ninja: no work to do|Re-checking globbed directories'
exit "${PIPESTATUS[0]}"
