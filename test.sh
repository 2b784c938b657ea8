#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the unit tests; then
# the other tests side by side, each on a display of its own, with the
# sanitizer check (tools/sanitizer-check.sh) building and running beside
# them at a lower priority. Every line of the two is shown as it comes
# (the sanitizer check's marked [sanitizers]), and a line at least every
# 20 s says what is still running. Ends with what failed, if anything.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
bash tools/build.sh

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
echo "Unit tests:"
(cd build && ctest -L unit --output-on-failure --parallel 2 --timeout 300) || echo "unit tests" >>"$results/failed"

echo "The real-window, timing and package tests side by side, and the sanitizer check:"
{
  (cd build && ctest -LE unit --output-on-failure --parallel 16 --timeout 300) ||
    echo "real-window, timing or package tests" >>"$results/failed" &
  { nice -n 10 bash tools/sanitizer-check.sh 2>&1 || echo "sanitizer check" >>"$results/failed"; } |
    sed -u 's/^/  [sanitizers] /' &
  wait
} | bash tools/heartbeat.sh

if [[ -s "$results/failed" ]]; then
  sed 's/^/FAILED: /' "$results/failed"
  exit 1
fi
echo "Every test passed."
