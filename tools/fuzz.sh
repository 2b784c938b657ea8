#!/usr/bin/env bash
# Fuzzes the picture loader for SECONDS (default 60) with libFuzzer and the
# address and undefined-behaviour sanitizers:
#   tools/fuzz.sh [SECONDS]
# Builds tests/fuzz with clang into build-fuzz/ (progress shown line by
# line), then runs it on a copy of the seed corpus (tests/fuzz/corpus) kept
# in build-fuzz/corpus, so later runs start from what earlier ones found.
# Inputs that crash, leak or take over 2 s are saved in build-fuzz/findings/;
# the status is 0 when there were none.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 2; }
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (apt-get install clang libclang-rt-14-dev)" >&2; exit 2; }

if [[ ! -f build-fuzz/build.ninja ]]; then
  echo "Configuring build-fuzz/ with clang."
  CC=clang CXX=clang++ cmake -G Ninja -S tests/fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C build-fuzz -j2 | { grep --line-buffered -vE '^ninja: (Entering|Leaving) directory|^ninja: no work to do' || true; }

mkdir -p build-fuzz/corpus build-fuzz/findings
cp -n tests/fuzz/corpus/* build-fuzz/corpus/ 2>/dev/null || true
echo "Fuzzing the picture loader for $seconds s (corpus: build-fuzz/corpus)."
# Qt's decoders print nothing here; libFuzzer's status lines come every few
# seconds. -timeout: far above the half second any accepted file may take,
# allowing for the sanitizers.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  build-fuzz/fuzz_picture -max_total_time="$seconds" -max_len=65536 -timeout=2 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus 2>&1 |
  grep --line-buffered -vE '^INFO: (Loaded|Seed|-max_len)|^"|^###### ' || true
found=$(find build-fuzz/findings -type f | wc -l)
echo "Findings: $found (in build-fuzz/findings/)"
((found == 0))
