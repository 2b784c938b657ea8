#!/usr/bin/env bash
# Runs the show on the current X display and saves a PNG of each screen
# while it is up. Nobody watches this display, so an error box is saved as
# error.png and closed, and the show's status is passed on.
#   tools/capture-show.sh SHOW_BINARY OUTPUT_DIR
# The pictures are the watcher's (tools/xevents.cpp): it takes each one
# mid-way through the screen's page time (3 s, webActLog's 2 s), counted from
# the screen's own map event, and tells whether the X server took it before
# anything newer was shown. One that came too late (the next screen already
# up) is left out and said so, never saved under the wrong name.
set -uo pipefail
show=$1
out=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$out"
shots=$(mktemp -d)
on_exit "rm -rf '$shots'"
watch_display --shots "$shots" --shot-ms 1500,1500,1500,1500,1500,1000 || exit 1
"$show" &
pid=$!
names=(1-webSplash 2-webDept 3-webUTIL 4-webMcLy 5-webHistoryPg 6-webActLog)
status=
# The show lasts 17 s; a minute allows for a loaded machine.
while next_event '^(shot [0-9]+ |map box )' 60000 "$pid"; do
  if [[ "${ev_fields[0]}" == map ]]; then
    box=$(window_id "${ev_fields[3]}")
    sleep_until $((ev_at + 200))
    import -display "$DISPLAY" -window root "$out/error.png" 2>/dev/null
    echo "The show reported an error (see above; the box is saved as error.png). Closing it."
    close_error_box "$box"
    wait_exit "$pid" 10000
    exit $status
  fi
  n=${ev_fields[1]} file=${ev_fields[2]}
  name=${names[$((n - 1))]:-$n-screen}
  if [[ "$file" == none ]]; then
    echo "$name: the display could not be read" >&2
  elif [[ "${ev_fields[3]:-}" == late ]]; then
    echo "$name: the picture came after the next screen was up; left out" >&2
  else
    convert "$file" "$out/$name.png" && rm -f "$file"
  fi
done
wait_exit "$pid" 10000
exit $status
