#!/usr/bin/env bash
# Builds the show with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs it under Xvfb: once to its end, once through a
# picture failure. A sanitizer report or an unexpected exit status fails.
#   tools/sanitizer-check.sh
set -uo pipefail

# Closes the error box the show puts up when utilr.ico is missing.
if [[ "${1:-}" == --close-error-box ]]; then
  "$2" &
  pid=$!
  for _ in $(seq 400); do
    box=$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n1)
    [[ -n "$box" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ -z "$box" ]]; then
    echo "sanitizer-check: no error box" >&2
    kill -9 "$pid" 2>/dev/null
    exit 3
  fi
  xdotool windowactivate --sync "$box" key Return 2>/dev/null
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && { echo "sanitizer-check: the show did not end" >&2; kill -9 "$pid"; }
  wait "$pid"
  exit $?
fi

cd "$(dirname "$0")/.."
root=$(pwd)
failures=0
passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; passes=$((passes + 1)); }

# Configured every time, so the flags here are the ones built with.
mkdir -p build-asan
log=build-asan/check-build.log
cmake -G Ninja -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  >"$log" 2>&1 || { cat "$log"; exit 1; }
ninja -C build-asan quorvane-show >>"$log" 2>&1 || { tail -n 50 "$log"; exit 1; }
show=$root/build-asan/quorvane-show

# The sanitizers' own exit code stays apart from the show's 0 and 1.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=86:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
export LSAN_OPTIONS=suppressions=$root/tests/asan/lsan.supp:print_suppressions=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # label, expected status, directory, command...
  local label=$1 expected=$2 dir=$3
  shift 3
  (cd "$dir" && bash "$root/tools/xsession.sh" "$@") 2>"$work/stderr"
  local status=$?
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

run "run to the end" 0 "$root/pictures" "$show"
mkdir "$work/pictures"
cp pictures/* "$work/pictures/"
rm "$work/pictures/utilr.ico"
run "missing utilr.ico, box closed" 1 "$work/pictures" bash "$root/tools/sanitizer-check.sh" --close-error-box "$show"

echo "sanitizers: $passes passed, $failures failed"
exit $((failures > 0))
