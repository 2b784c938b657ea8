#!/usr/bin/env bash
# Every script the README tells people to run is there and runnable as
# written: it has its run bit in the working tree and, in a git checkout,
# in the index too, which is what a fresh clone gets.
#   run_bits.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
source tools/lib.sh

# Paths ending in .sh, as the README writes them (./run.sh, bench/run.sh).
scripts=$(grep -oE '(\./)?[A-Za-z0-9_/.-]+\.sh\b' README.md | sed 's|^\./||' | sort -u)
[[ -n "$scripts" ]] || fail "the README names no script"
in_git=false
git rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=true
for script in $scripts; do
  if [[ ! -f "$script" ]]; then
    fail "$script: the README names it, but it does not exist"
    continue
  fi
  check "$script has its run bit" test -x "$script"
  if $in_git; then
    check "$script has its run bit in git" test "$(git ls-files -s -- "$script" | cut -d' ' -f1)" = 100755
  fi
done
summary "run bits"
