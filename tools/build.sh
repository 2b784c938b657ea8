#!/usr/bin/env bash
# Configures build/ once and builds it; quiet unless something fails.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/build.ninja ]]; then
  cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C build "$@" | grep -vE '^-- |^\[[0-9]+/[0-9]+\] |^ninja: (Entering|Leaving) directory|^ninja: no work to do' || true
test "${PIPESTATUS[0]}" -eq 0
