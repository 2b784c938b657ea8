#!/usr/bin/env bash
# Installs what is missing and builds everything. Then, side by side: the
# sanitizer check (tools/sanitizer-check.sh) and the picture loader's fuzzing
# (tools/fuzz.sh, one minute) at a lower priority, their lines marked
# [sanitizers] and [fuzz]; the unit tests; then every other test, each on a
# display of its own. Every line is shown as it comes, and when none has
# come for 20 s a line says what is still running. Ends with what failed.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
bash tools/build.sh

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
# Runs a command at a lower priority, its lines marked [NAME]; its last line
# is "[NAME] finished".
beside() { # name, command...
  local name=$1
  shift
  { nice -n 10 "$@" 2>&1 || echo "$name" >>"$results/failed"; echo finished; } | sed -u "s/^/  [$name] /"
}

{
  beside sanitizers bash tools/sanitizer-check.sh &
  # Left out: libFuzzer's lines for each input that adds coverage, and the
  # warnings Qt's own decoders print about broken inputs.
  [[ -f tools/fuzz.sh ]] && beside fuzz bash -o pipefail -c \
    "bash tools/fuzz.sh 60 | grep --line-buffered -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE) |^[[:space:]]+NEW_FUNC|^Q[A-Za-z]+::'" &
  echo "Unit tests:"
  (cd build && ctest -L unit --output-on-failure --parallel 2 --timeout 300) || echo "unit tests" >>"$results/failed"
  # Eight at a time: they mostly wait on page timers. Each runs once and
  # passes or fails on its own: the real-window suites take every moment
  # they check, and every screenshot, from the X server's events as one
  # watcher stamps them (tools/xevents.cpp), so a busy machine that answers
  # them late does not move what they measure.
  echo "The real-window, timing and package tests side by side:"
  (cd build && ctest -LE unit --output-on-failure --parallel 8 --timeout 300) ||
    echo "real-window, timing or package tests" >>"$results/failed"
  wait
} 2>&1 | bash tools/heartbeat.sh

if [[ -s "$results/failed" ]]; then
  sed 's/^/FAILED: /' "$results/failed"
  exit 1
fi
echo "Every test passed."
