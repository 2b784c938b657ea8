#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then the
# show built with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
bash tools/build.sh
(cd build && ctest --output-on-failure --parallel 2 --timeout 300)
bash tools/sanitizer-check.sh
