#!/usr/bin/env bash
# Records one real run of the show under Xvfb and openbox and turns it into an
# animated GIF that plays at the speed the show ran: every frame stays up for
# the time that passed until the next one was taken.
#   tools/record-show.sh [OUTPUT]      default docs/show.gif
# Not errexit: the X session is stopped from an exit trap, which errexit can
# cut short.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
source tools/lib.sh
out=${1:-docs/show.gif}
samples=$PWD/samples
max_bytes=$((2 * 1024 * 1024))

bash tools/build.sh -j2 quorvane-show quorvane-xevents || exit 1
frames=$(mktemp -d) || exit 1
on_exit "rm -rf '$frames'"

# The screen's size, so that the maximised screens fill every frame.
start_x --size 800x600 || exit 1
desktop=$frames/desktop.xwd
xwd -root -silent >"$desktop" || exit 1
(cd "$samples" && exec "$OLDPWD/build/quorvane-show") &
show=$!
clock_start
until [[ -n "$(screen_window)" ]]; do
  kill -0 "$show" 2>/dev/null || { echo "record-show: the show ended before its first screen" >&2; exit 1; }
  sleep_ms 20
done

# xwd is quick enough for several frames a second, so each blink shows. A
# frame the same as the one before is dropped: the one before stays up
# until the next change. So is the bare desktop before the first screen is
# drawn.
count=0
while kill -0 "$show" 2>/dev/null; do
  frame=$(printf '%s/%05d' "$frames" "$count")
  taken=$(now)
  # xwd fails now and then while a window goes away at a hand-over.
  xwd -root -silent >"$frame.xwd" 2>/dev/null || continue
  previous=$(printf '%s/%05d' "$frames" $((count - 1))).xwd
  ((count > 0)) || previous=$desktop
  if cmp -s "$frame.xwd" "$previous"; then
    rm "$frame.xwd"
    continue
  fi
  echo "$taken" >"$frame.ms"
  count=$((count + 1))
done
now >"$(printf '%s/%05d' "$frames" "$count").ms"
wait "$show" || { echo "record-show: the show failed" >&2; exit 1; }
# Nor is the desktop left behind at the end.
while ((count > 0)) && cmp -s "$(printf '%s/%05d' "$frames" $((count - 1))).xwd" "$desktop"; do
  count=$((count - 1))
done
((count > 0)) || { echo "record-show: no screen was captured" >&2; exit 1; }

args=()
for ((i = 0; i < count; i++)); do
  this=$(printf '%s/%05d' "$frames" "$i")
  next=$(printf '%s/%05d' "$frames" $((i + 1)))
  # GIF delays are in hundredths of a second.
  args+=(-delay $((($(cat "$next.ms") - $(cat "$this.ms") + 5) / 10)) "$this.xwd")
done

mkdir -p "$(dirname "$out")" && convert "${args[@]}" +dither -layers Optimize -loop 0 "$out" || exit 1
bytes=$(stat -c %s "$out")
echo "$out: $count frames, $bytes bytes"
((bytes < max_bytes)) || { echo "record-show: $out is not under 2 MB" >&2; exit 1; }
