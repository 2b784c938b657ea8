# Sourced by the real-window test scripts: one PASS or FAIL line per check,
# and the count of failures in $failures.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
