#!/usr/bin/env bash
# From the first screen to the last, the display always shows a whole screen
# of the show: never the desktop, a cover or a half-drawn screen at a
# hand-over, nor between two rounds of the kiosk. Three full-width rows of
# the display are sampled every millisecond (bench/xwatch --rows); a row
# image counts as a whole screen when it stays 300 ms or more and is neither
# the desktop nor one colour in every row. The rows miss the Pause buttons,
# whose focus look comes a moment after a screen's first frame.
#   seamless.sh SHOW_BINARY SAMPLES_DIR XWATCH_BINARY [HOW [WINDOW_MANAGER]]
# HOW (once or kiosk) and WINDOW_MANAGER (openbox or none) run only the
# cases that match, so that ctest can run them side by side.
set -uo pipefail
show=$(realpath "$1")
samples=$(realpath "$2")
xwatch=$(realpath "$3")
source "$(dirname "$0")/../../tools/lib.sh"
work=$(mktemp -d)
on_exit "if ((failures)); then echo \"Logs kept in $work\"; else rm -rf '$work'; fi"

figure() { awk -v k="$2" '$1 == "fig" && $2 == k {print $3}' "$1"; }

# LABEL|WINDOW MANAGER|HOW|SCREENS: a run of the show on its own, or two
# rounds of the kiosk and the first screen of a third, stopped by SIGTERM.
cases=(
  "openbox, one run|openbox|once|6"
  "no window manager, one run|none|once|6"
  "openbox, kiosk rounds|openbox|kiosk|13"
  "no window manager, kiosk rounds|none|kiosk|13"
)
for row in "${cases[@]}"; do
  IFS='|' read -r label wm how screens <<<"$row"
  [[ "${4:-$how}" == "$how" && "${5:-$wm}" == "$wm" ]] || continue
  start_x --wm "$wm" --size 800x600 || { fail "$label: no X server"; continue; }
  log=$work/${label//[ ,]/_}
  stop=()
  kiosk=
  if [[ "$how" == kiosk ]]; then
    kiosk=kiosk
    stop=(--stop-after-screens "$screens" --stop-after-map-ms 600)
  fi
  QUORVANE_SHOW_ROUNDS=$kiosk "$xwatch" --rows 60,290,390 --events --timeout-ms 60000 "${stop[@]}" \
    --cwd "$samples" -- "$show" >"$log.txt" 2>"$log.events"
  stop_x
  status=$(figure "$log.txt" status)
  seen=$(figure "$log.txt" screens)
  blank=$(figure "$log.txt" blank_total)
  check "$label: the show ends with status 0 (got $status)" test "$status" == 0
  check "$label: $screens screens (got $seen)" test "$seen" == "$screens"
  # Six screens, each with rows of its own: the rows tell them apart.
  check "$label: six different screens on the display ($(figure "$log.txt" screen_images))" \
    test "$(figure "$log.txt" screen_images)" == 6
  check "$label: no moment without a whole screen (${blank:-?} ms without one; samples at most $(figure "$log.txt" row_gap_max) ms apart)" \
    test "$blank" == 0.000
done
summary "x11 seamless"
