#!/usr/bin/env bash
# Benchmarks the show against a minimal Qt program, side by side, under Xvfb
# with openbox: builds both, runs them alternately under bench/xwatch (which
# times windows from the X server's map/unmap events, samples the blinking
# elements' pixels and rows of the display, and reads wait4() rusage), then
# prints medians and ratios.
#
#   bench/run.sh [RUNS]      RUNS full runs of each program, default 5 (~2 min)
#
# It also runs build/quorvane-loadtime 15 times, which times each screen's
# creation and Form_Load in-process, without X, and counts instructions under
# callgrind (which are free of the machine's load): a whole run of the show,
# and each program up to its first window map.
#
# Environment:
#   BENCH_STARTUP_RUNS  short runs of each program that only time exec -> first
#                       map (default 15; startup is short and noisy)
#   BENCH_WM=none       no window manager (map/unmap without reparenting)
#   BENCH_SIZE=WxH      the Xvfb screen (default 1024x768); the show fills it,
#                       and the in-process figures are taken at that size too
#   BENCH_INTERVAL_US   pixel sampling interval for the blinks (default 1000)
#   BENCH_CALLGRIND=0   no callgrind runs (each takes about a minute at 4K)
#   BENCH_PROGRAMS=DIR  measure DIR/quorvane-show, quorvane-loadtime and
#                       quorvane-elementrects instead of build/'s, which is
#                       then not built (copies kept from an older commit, for
#                       a before-and-after comparison)
# Raw figures go to bench/results-raw/. Nothing here passes or fails: the
# goals are printed beside the figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

if [[ "${1:-}" == --measure ]]; then
  # Inside the X session: $2 = output dir, $3 = runs, $4 = startup-only runs,
  # then xwatch's --sample options.
  out=$2
  runs=$3
  startup_runs=$4
  shift 4
  samples=("$@")
  watch=$here/build/xwatch
  interval=${BENCH_INTERVAL_US:-1000}
  for ((i = 1; i <= runs; i++)); do
    # Interleaved, so drift in the machine's load hits all three alike.
    "$watch" --interval-us "$interval" --events -- "$here/build/quorvane-baseline" \
      >"$out/baseline-$i.txt" 2>"$out/baseline-$i.err"
    "$watch" --interval-us "$interval" --events -- "$here/build/quorvane-baseline" --text \
      >"$out/basetext-$i.txt" 2>"$out/basetext-$i.err"
    # Three rows of the display, clear of every Pause button at 800x600 and
    # at 1024x768, tell when each screen is whole on the display.
    "$watch" --interval-us "$interval" --events --cwd "$root/samples" "${samples[@]}" \
      --rows 60,290,390 --page-ms 3000,3000,3000,3000,3000,2000 \
      -- "$here/build/quorvane-show" >"$out/show-$i.txt" 2>"$out/show-$i.err"
    printf '  run %d/%d: show exit %s ms, baseline first map %s ms\n' "$i" "$runs" \
      "$(awk '$2 == "exit" {print $3}' "$out/show-$i.txt")" \
      "$(awk '$2 == "first_map" {print $3}' "$out/baseline-$i.txt")"
  done
  # Instructions, which the machine's load does not change. Callgrind dumps
  # its counts just before each window map, so the first part is the
  # start-up to the first map and all parts together the whole run.
  if [[ "${BENCH_CALLGRIND:-1}" != 0 ]]; then
    echo "  callgrind: the show's whole run, then the bare window with text to its first map"
    (cd "$root/samples" && valgrind --tool=callgrind --dump-before=xcb_map_window \
      --callgrind-out-file="$out/callgrind-show.%p.out" "$here/build/quorvane-show" >/dev/null 2>"$out/callgrind-show.err") ||
      echo "  callgrind: the show ended with status $?"
    valgrind --tool=callgrind --dump-before=xcb_map_window --callgrind-out-file="$out/callgrind-basetext.%p.out" \
      "$here/build/quorvane-baseline" --text >/dev/null 2>"$out/callgrind-basetext.err" ||
      echo "  callgrind: the bare window ended with status $?"
  fi
  # Startup alone is short and noisy, so it gets more samples: each program
  # again, the show stopped (SIGTERM, which it handles) 50 ms after its first
  # screen appears. Only first_map is taken from these runs.
  for ((i = 1; i <= startup_runs; i++)); do
    "$watch" -- "$here/build/quorvane-baseline" >"$out/baseline-s$i.txt" 2>/dev/null
    "$watch" -- "$here/build/quorvane-baseline" --text >"$out/basetext-s$i.txt" 2>/dev/null
    "$watch" --stop-after-map-ms 50 --cwd "$root/samples" -- "$here/build/quorvane-show" \
      >"$out/show-s$i.txt" 2>/dev/null
  done
  exit 0
fi

runs=${1:-5}
startup_runs=${BENCH_STARTUP_RUNS:-15}
[[ "$runs" =~ ^[1-9][0-9]*$ && "$startup_runs" =~ ^[0-9]+$ ]] || { echo "usage: bench/run.sh [RUNS]" >&2; exit 2; }

# What the run needs: the project's own packages, installed only when missing.
bash "$root/tools/install-deps.sh"

echo "Building the show and the bench tools"
programs=${BENCH_PROGRAMS:-$root/build}
[[ -n "${BENCH_PROGRAMS:-}" ]] ||
  bash "$root/tools/build.sh" quorvane-show quorvane-loadtime quorvane-elementrects quorvane-pictureload
if [[ ! -f "$here/build/build.ninja" ]]; then
  cmake -G Ninja -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$here/build" >/dev/null
# The build dir and tools/ are shared: measure a copy of the show as built
# now, and run a copy of the session script and its library, which bash
# reads as it goes.
cp "$programs/quorvane-show" "$here/build/quorvane-show"
cp "$root/tools/xsession.sh" "$root/tools/lib.sh" "$here/build/"

# The blinking areas xwatch samples, by screen order, in window pixels as
# the program builds them.
source "$root/tools/lib.sh"
size=${BENCH_SIZE:-1024x768}
blinking_areas "$programs/quorvane-elementrects" "$root/samples" "$size" || exit 1
samples=()
for number in 2 3 4; do
  samples+=(--sample "$number:${blinking[$number]}")
done

out=$here/results-raw/$(date +%Y%m%d-%H%M%S)
mkdir -p "$out"
echo "Measuring $runs full runs and $startup_runs startup-only runs of each program under Xvfb $size," \
  "window manager: ${BENCH_WM:-openbox}; blink areas ${samples[*]}"
XSESSION_WM=${BENCH_WM:-openbox} bash "$here/build/xsession.sh" --size "$size" \
  bash "$here/run.sh" --measure "$out" "$runs" "$startup_runs" "${samples[@]}"

# The show's own work for each screen, in-process on the offscreen
# platform, so no X server or window manager is part of it.
loadtime_runs=15
for ((i = 1; i <= loadtime_runs; i++)); do
  (cd "$root/samples" && "$programs/quorvane-loadtime" --size "$size" 2>/dev/null) >"$out/loadtime-$i.txt"
done

# Instructions from callgrind's parts, in millions: "fig instructions_first_map"
# (the first part) and "fig instructions" (all of them, the whole run). Only
# the process that mapped windows counts: its files have parts.
instructions() { # PROGRAM
  local first=("$out/callgrind-$1".*.out.1)
  [[ -e "${first[0]}" ]] || return 0
  local prefix=${first[0]%.1}
  awk '/^(summary|totals):/ {n[FILENAME] = $2}
    END {for (f in n) {t += n[f]; if (f ~ /\.1$/) first = n[f]}
         printf "fig instructions_first_map %.1f\nfig instructions %.1f\n", first / 1e6, t / 1e6}' \
    "$prefix" "$prefix".[0-9]*
}
instructions show >"$out/callgrind-show.txt"
instructions basetext >"$out/callgrind-basetext.txt"

# Hostile picture files beside a normal one, each loaded in a process of its
# own: decode time and peak memory.
(cd "$root/samples" && "$programs/quorvane-pictureload" compressor.ico 2>/dev/null) >"$out/pictures.txt"

# One line per value: PROGRAM KEY VALUE.
for f in "$out"/show-*.txt "$out"/baseline-*.txt "$out"/basetext-*.txt "$out"/loadtime-*.txt \
  "$out"/callgrind-*.txt; do
  [[ -s "$f" ]] || continue
  who=$(basename "$f" .txt | sed 's/^callgrind-//' | cut -d- -f1)
  only=
  [[ $(basename "$f") == *-s[0-9]* ]] && only=first_map
  awk -v who="$who" -v only="$only" '$1 == "fig" && (only == "" || $2 == only) {print who, $2, $3}' "$f"
done | sort -k1,1 -k2,2 -k3,3g >"$out/all.txt"

# PROGRAM KEY median min max count
awk '
  function flush() {
    if (n) {
      m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      print key, m, v[1], v[n], n
    }
    n = 0
  }
  { k = $1 " " $2; if (k != key) { flush(); key = k } v[++n] = $3 }
  END { flush() }' "$out/all.txt" >"$out/stats.txt"

get() { awk -v w="$1" -v k="$2" -v c="$3" '$1 == w && $2 == k {print $c; found = 1} END {if (!found) print "nan"}' "$out/stats.txt"; }
total() { awk -v w="$1" -v k="$2" '$1 == w && $2 == k {t += $3} END {print t + 0}' "$out/all.txt"; }
range() { printf '[%.1f..%.1f]' "$(get "$1" "$2" 4)" "$(get "$1" "$2" 5)"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.3f" : "n/a"), (b > 0 ? a / b : 0)}'; }
# verdict S B CONDITION: the condition is awk, on s (show) and b (baseline).
verdict() { awk -v s="$1" -v b="$2" "BEGIN {print (($3) ? \"met\" : \"MISSED\")}"; }

qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo unknown)
echo
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), kernel $(uname -r), Qt $qt"
echo "Runs: $runs full + $startup_runs startup-only of each program; raw figures in ${out#"$root"/}"
echo "Medians over runs (first map: over full and startup-only runs, n=$(get show first_map 6);" \
  "blinks: over all intervals of all runs)."
echo

row() { # LABEL KEY FORMAT GOAL CONDITION [noratio]
  local s b t rb rt
  s=$(get show "$2" 3); b=$(get baseline "$2" 3); t=$(get basetext "$2" 3)
  rb=$(ratio "$s" "$b"); rt=$(ratio "$s" "$t")
  [[ "${6:-}" == noratio ]] && rb=- rt=-
  printf "%-24s $3 $3 %7s $3 %7s  %-14s %s\n" "$1" "$s" "$b" "$rb" "$t" "$rt" "$4" "$(verdict "$s" "$b" "$5")"
}
printf '%-24s %9s %9s %7s %9s %7s  %-14s %s\n' figure show baseline ratio base+text ratio goal verdict
row "exec -> first map (ms)" first_map %9.1f "ratio <= 1.10" "s / b <= 1.10"
row "peak RSS (KiB)" maxrss_kb %9.0f "ratio <= 1.25" "s / b <= 1.25"
row "CPU user+sys (ms)" cpu_ms %9.1f "show <= 500" "s <= 500"
row "exec -> exit (ms)" exit %9.1f "show <= 17050" "s <= 17050" noratio
echo
names=(webSplash webDept webUTIL webMcLy webHistoryPg webActLog)
timers=(3000 3000 3000 3000 3000 2000)
line() { printf '%-34s %9.1f %18s  %-10s %s\n' "$@"; }
printf '%-34s %9s %18s  %-10s %s\n' "show, per screen (ms)" median "[min..max]" goal verdict
# On display: from a screen's first whole image on the display to the next
# screen's (the window is mapped a little longer: it leaves only once the
# next one is drawn over it).
for i in 1 2 3 4 5 6; do
  t=${timers[$((i - 1))]}
  m=$(get show "shown.$i" 3)
  line "${names[$((i - 1))]} on display" "$m" "$(range show "shown.$i")" "$t +-5" \
    "$(verdict "$m" "$t" "s >= b - 5 && s <= b + 5")"
done
for i in 1 2 3 4 5; do
  m=$(get show "blank.$i" 3)
  line "no whole screen ${names[$((i - 1))]} -> ${names[$i]}" "$m" "$(range show "blank.$i")" "0" \
    "$(verdict "$m" 0 "s == 0")"
done
for i in 1 2 3 4 5; do
  m=$(get show "mapped.$i" 3)
  line "expiry -> ${names[$i]} mapped" "$m" "$(range show "mapped.$i")" "" ""
done
# Within a frame at 60 Hz; within two at sizes past 1920 x 1080.
goal_ms=16.7
((${size%x*} > 1920 || ${size#*x} > 1080)) && goal_ms=33
for i in 1 2 3 4 5; do
  m=$(get show "ready.$i" 3)
  line "expiry -> ${names[$i]} on display" "$m" "$(range show "ready.$i")" "<= $goal_ms" \
    "$(verdict "$m" "$goal_ms" "s <= b")"
done
echo
ins=$(get show instructions 3); first=$(get show instructions_first_map 3); bare=$(get basetext instructions_first_map 3)
printf '%-34s %9s %9s %7s\n' "instructions (callgrind, millions)" show base+text ratio
printf '%-34s %9.1f %9.1f %7s  %-10s %s\n' "start-up to the first map" "$first" "$bare" "$(ratio "$first" "$bare")" \
  "ratio <= 1.10" "$(verdict "$first" "$bare" "s / b <= 1.10")"
printf '%-34s %9.1f\n' "whole run" "$ins"
for i in 2 3 4; do
  m=$(get show "blink.$i" 3)
  line "${names[$((i - 1))]} blink (n=$(get show "blink.$i" 6 | sed 's/nan/0/'))" "$m" "$(range show "blink.$i")" \
    "750 +-2" "$(verdict "$m" 0 "s >= 748 && s <= 752")"
done
echo
printf '%-34s %9s %18s  %-10s %s\n' "show's own work, in-process (ms)" median "[min..max]" goal verdict
for name in "${names[@]}"; do
  for step in create load show paint repaint; do
    line "$step $name" "$(get loadtime "$step.$name" 3)" "$(range loadtime "$step.$name")" "" ""
  done
done
m=$(get loadtime loads 3)
line "the six creations and loads" "$m" "$(range loadtime loads)" "<= 50" "$(verdict "$m" 0 "s <= 50")"
echo
echo "Blink changes left out as too coarse to time: webDept $(total show blink_coarse.2)," \
  "webUTIL $(total show blink_coarse.3), webMcLy $(total show blink_coarse.4)"
echo "Exit status: show $(get show status 4)..$(get show status 5), baseline $(get baseline status 4)..$(get baseline status 5);" \
  "screens seen per show run: $(get show screens 4)..$(get show screens 5)"
echo "baseline: an empty frameless full-screen Qt window; base+text: the same, measuring and drawing one line of text."
echo
printf '%-22s %9s %9s %9s %9s %9s  %s\n' "picture file" bytes "first ms" "again ms" "base MB" "peak MB" outcome
picture() { awk -v key="pictures.$1.$2" '$1 == "fig" && $2 == key {print $3}' "$out/pictures.txt"; }
for name in $(awk '$1 == "fig" {split($2, part, "."); print part[2]}' "$out/pictures.txt" | uniq); do
  printf '%-22s %9s %9s %9s %9s %9s  %s\n' "$name" "$(picture "$name" bytes)" "$(picture "$name" first_ms)" \
    "$(picture "$name" again_ms)" "$(picture "$name" base_mb)" "$(picture "$name" peak_mb)" "$(picture "$name" outcome)"
done
