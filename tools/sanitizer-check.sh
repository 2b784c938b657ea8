#!/usr/bin/env bash
# Builds the show and its unit tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/, showing the build's progress
# line by line; runs the unit tests there (so the picture loader meets every
# hostile file of its tests under the sanitizers), then the show under Xvfb,
# its timers sped up: once to its end, once through a picture failure.
# A sanitizer report, a failed test or an unexpected exit status fails.
#   tools/sanitizer-check.sh
set -uo pipefail

cd "$(dirname "$0")/.."
root=$(pwd)
source tools/lib.sh

# Configured every time, so the flags here are the ones built with.
mkdir -p build-asan
log=build-asan/check-configure.log
cmake -G Ninja -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_TEST_TIMING=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  >"$log" 2>&1 || { cat "$log"; exit 1; }
# The program and the tests, not the snapshot, rectangle and benchmark
# tools; and the display watcher that tools/lib.sh starts with each X server.
ninja -C build-asan src/all tests/all quorvane-xevents |
  grep --line-buffered -vE '^ninja: (Entering|Leaving) directory|^ninja: no work to do|Re-checking globbed directories'
((PIPESTATUS[0] == 0)) || { echo "sanitizer-check: the build failed"; exit 1; }
# The runs check no time, so they take the test build of the program at a
# quarter of its page times: the same code, the show's whole course.
show=$root/build-asan/tests/quorvane-show-testtiming
export QUORVANE_TEST_TIMER_PERCENT=25
export QUORVANE_XEVENTS=$root/build-asan/quorvane-xevents

# The sanitizers' own exit code stays apart from the show's 0 and 1.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=86:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
export LSAN_OPTIONS=suppressions=$root/tests/asan/lsan.supp:print_suppressions=0
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

# Runs the show in DIR in a fresh X session, closing the error box when
# EXPECTED is 1 (a picture is missing); the sanitizer build is slow, so the
# bounds are wide.
run() { # label, expected status, directory
  local label=$1 expected=$2
  start_x
  (cd "$3" && exec "$show") 2>"$work/stderr" &
  local pid=$!
  if ((expected == 1)); then
    if wait_for_error_box "$pid" 20000; then
      close_error_box "$box"
    else
      echo "sanitizer-check: no error box" >&2
    fi
  fi
  wait_exit "$pid" 120000
  stop_x
  if grep -qE 'AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer|runtime error:' "$work/stderr"; then
    cat "$work/stderr"
    fail "$label: sanitizer report (status $status)"
  elif [[ $status -ne $expected ]]; then
    tail -n 20 "$work/stderr"
    fail "$label: status $status, expected $expected"
  else
    pass "$label: status $status, no sanitizer report"
  fi
}

# The unit tests, tst_show at its test speed.
(cd build-asan && env -u QUORVANE_TEST_TIMER_PERCENT ctest -L unit --output-on-failure --timeout 300)
check "unit tests with the sanitizers" test $? -eq 0

run "run to the end" 0 "$root/samples"
mkdir "$work/samples"
cp samples/* "$work/samples/"
rm "$work/samples/utilr.ico"
run "missing utilr.ico, box closed" 1 "$work/samples"

summary "sanitizer check"
