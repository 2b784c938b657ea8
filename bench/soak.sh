#!/usr/bin/env bash
# Soak benchmark of the kiosk: the show round after round in one process
# (as quorvane-show-kiosk runs it) under Xvfb with openbox, for ROUNDS whole
# rounds at their real pace (about 17 s each, so 100 rounds take half an
# hour), then SIGTERM. Once a second it reads the show's resident memory,
# its open file descriptors and its X resources (xrestop); bench/xwatch logs
# each window's map and unmap with the memory at that moment.
#
#   bench/soak.sh [--changing-pictures] [--timer-percent N] [--show PROGRAM] [ROUNDS]
#
# ROUNDS defaults to 100. --changing-pictures replaces the five picture
# files as each round starts with five new 2048 x 2048 pictures (8-bit BMPs
# of random pixels, 16 MiB each decoded), as a kiosk whose pictures are
# changed would read them. --timer-percent N runs the test copy of the show
# (build/tests/quorvane-show-testtiming) with its timers at N % of their
# time, so that rounds take N % as long. --show PROGRAM measures another
# build of the show (say, one built from an earlier commit) instead.
#
# Prints, per round, the peak RSS and the most descriptors, windows and
# pixmaps seen, for rounds 1, 2, 10, 50 and the last, and the last round's
# peak RSS against round 2's (goal: within 5 %). Raw figures go to
# bench/results-raw/soak-DATE/. Nothing here passes or fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

# A number as four little-endian bytes.
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }

# An 8-bit 2048 x 2048 BMP of random palette and pixels, written under a
# temporary name and renamed, so that the show never reads half a file.
write_random_bmp() {
  local pixels=$((2048 * 2048)) dataAt=$((14 + 40 + 1024)) value
  {
    printf 'BM'; le32 $((dataAt + pixels)); le32 0; le32 $dataAt
    # header size, width, height, planes and bits, compression, data size,
    # resolution, colours used, colours important
    for value in 40 2048 2048 $((1 | 8 << 16)) 0 $pixels 0 0 256 0; do le32 $value; done
    head -c $((1024 + pixels)) /dev/urandom
  } >"$1.new"
  mv "$1.new" "$1"
}

# Inside the X session: new pictures in $1 as each round's first screen maps.
replace_pictures_every_round() {
  local folder=$1 events=$2 seen=0 maps name
  while :; do
    maps=$(grep -c ' map ' "$events" 2>/dev/null || true)
    if ((maps > 0 && (maps - 1) / 6 >= seen)); then
      seen=$(((maps - 1) / 6 + 1))
      for name in utilr.ico Etpnop.ico compr.ico gena.ico compressor.ico; do
        write_random_bmp "$folder/$name"
      done
    fi
    sleep 0.1
  done
}

if [[ "${1:-}" == --measure ]]; then
  # Inside the X session: $2 = output dir, $3 = rounds, $4 = timer percent,
  # $5 = whether pictures change every round.
  out=$2
  rounds=$3
  percent=$4
  if [[ "$5" == yes ]]; then
    replace_pictures_every_round "$out/pictures" "$out/events.txt" &
    replacer=$!
    trap 'kill "$replacer" 2>/dev/null' EXIT
  fi
  # About 17.1 s a round at full time, and a minute to spare.
  QUORVANE_SHOW_ROUNDS=kiosk QUORVANE_TEST_TIMER_PERCENT=$percent \
    "$here/build/xwatch" --events --timeout-ms $(((rounds + 1) * 175 * percent + 60000)) \
    --cwd "$out/pictures" -- "$out/quorvane-show" >"$out/xwatch.txt" 2>"$out/events.txt" &
  watcher=$!
  show=
  for ((i = 0; i < 100; i++)); do
    show=$(pgrep -P "$watcher" -x quorvane-show || true)
    [[ -n "$show" ]] && break
    sleep 0.05
  done
  [[ -n "$show" ]] || { echo "soak: the show did not start" >&2; exit 1; }
  # SECONDS ROUND RSS_KB FDS WINDOWS PIXMAPS PIXMAP_BYTES
  while kill -0 "$show" 2>/dev/null; do
    maps=$(grep -c ' map ' "$out/events.txt" || true)
    round=$(((maps + 5) / 6))
    if ((maps > 6 * rounds)); then
      kill -TERM "$show"
      break
    fi
    rss=$(awk '$1 == "VmRSS:" {print $2}' "/proc/$show/status" 2>/dev/null || true)
    fds=$(ls "/proc/$show/fd" 2>/dev/null | wc -l || true)
    xres=$(xrestop -b -m 1 2>/dev/null | awk -v pid="$show" '
      /^[0-9]+ - / { mine = $0 ~ ("PID: *" pid "[ )]") }
      mine && $1 == "windows" { w = $3 } mine && $1 == "pixmaps" { p = $3 }
      mine && $1 == "pixmap" && $2 == "bytes" { b = $4 }
      END { print w + 0, p + 0, b + 0 }' || true)
    echo "$SECONDS $round ${rss:-0} $fds $xres" >>"$out/samples.txt"
    sleep 1
  done
  wait "$watcher"
  exit 0
fi

usage="usage: bench/soak.sh [--changing-pictures] [--timer-percent N] [--show PROGRAM] [ROUNDS]"
changing=no
percent=100
program=$root/build/quorvane-show
while [[ "${1:-}" == --* ]]; do
  case $1 in
    --changing-pictures) changing=yes; shift ;;
    --timer-percent) percent=${2:-}; program=$root/build/tests/quorvane-show-testtiming; shift 2 ;;
    --show) program=$(realpath "${2:-}"); shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
rounds=${1:-100}
[[ "$rounds" =~ ^[1-9][0-9]*$ && "$percent" =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh" quorvane-show quorvane-show-testtiming quorvane-xevents
if [[ ! -f "$here/build/build.ninja" ]]; then
  cmake -G Ninja -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$here/build" >/dev/null
out=$here/results-raw/soak-$(date +%Y%m%d-%H%M%S)
mkdir -p "$out/pictures"
# The build dir and tools/ are shared: a copy of the show, of the pictures and
# of the session scripts.
cp "$program" "$out/quorvane-show"
cp "$root"/samples/*.ico "$out/pictures/"
cp "$root/tools/xsession.sh" "$root/tools/lib.sh" "$root/build/quorvane-xevents" "$out/"
# The session's own display watcher, named since lib.sh is a copy here.
export QUORVANE_XEVENTS=$out/quorvane-xevents
echo "Soak: $rounds rounds of the kiosk under Xvfb 1024x768 with openbox, timers at $percent %," \
  "pictures changing: $changing (about $((rounds * 17 * percent / 6000 + 1)) min)"
echo "$program, timers at $percent %, pictures changing: $changing" >"$out/settings.txt"
bash "$out/xsession.sh" bash "$here/soak.sh" --measure "$out" "$rounds" "$percent" "$changing"

# The memory at each map and unmap counts towards its round's peak too.
awk '$2 == "map" || $2 == "unmap" { for (i = 5; i <= NF; i++) if ($i ~ /^rss=/) print int(($3 + 5) / 6), substr($i, 5) }' \
  "$out/events.txt" >"$out/rss-at-maps.txt"
awk -v rounds="$rounds" '
  FNR == 1 { file++ }
  file == 1 { r = $2; if ($3 > rss[r]) rss[r] = $3; if ($4 > fds[r]) fds[r] = $4
              if ($5 > win[r]) win[r] = $5; if ($6 > pix[r]) pix[r] = $6; if ($7 > bytes[r]) bytes[r] = $7 }
  file == 2 { if ($2 > rss[$1]) rss[$1] = $2 }
  END {
    printf "%-6s %12s %6s %8s %8s %14s\n", "round", "peak RSS KiB", "fds", "windows", "pixmaps", "pixmap bytes"
    n = split("1 2 10 25 50 75 " rounds, show, " ")
    for (i = 1; i <= n; i++) { r = show[i]; if (r in rss && !(r in done)) { done[r] = 1
      printf "%-6s %12d %6d %8d %8d %14d\n", r, rss[r], fds[r], win[r], pix[r], bytes[r] } }
    for (r = 2; r <= rounds; r++) { if (fds[r] > maxfds) maxfds = fds[r]; if (win[r] > maxwin) maxwin = win[r]; if (pix[r] > maxpix) maxpix = pix[r] }
    if (rss[2] > 0)
      printf "round %d peak RSS against round 2: %+.2f %% (goal: within 5 %%); rounds 2-%d at most %d fds, %d windows, %d pixmaps\n",
        rounds, 100 * (rss[rounds] - rss[2]) / rss[2], rounds, maxfds, maxwin, maxpix
  }' "$out/samples.txt" "$out/rss-at-maps.txt" | tee "$out/summary.txt"
grep -E '^fig (status|exit|maxrss_kb|screens)' "$out/xwatch.txt" | tee -a "$out/summary.txt"
echo "Raw figures in ${out#"$root"/}"
