#!/usr/bin/env bash
# Runs the show on the current X display and saves a PNG of each screen
# while it is up. Nobody watches this display, so an error box is saved as
# error.png and closed, and the show's status is passed on.
#   tools/capture-show.sh SHOW_BINARY OUTPUT_DIR
set -uo pipefail
show=$1
out=$2
source "$(dirname "$0")/lib.sh"
mkdir -p "$out"
"$show" &
pid=$!
# The times count from the first screen on display: on a loaded machine the
# start may take a second or more.
clock_start
until [[ -n "$(screen_window)" ]] || (($(now) > 10000)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep_ms 20
done
clock_start
# Mid-way through each screen's page time.
names=(1-webSplash 2-webDept 3-webUTIL 4-webMcLy 5-webHistoryPg 6-webActLog)
times=(1500 4500 7500 10500 13500 16000)
for i in "${!names[@]}"; do
  while (($(now) < times[i])); do
    box=$(error_box)
    if [[ -n "$box" ]]; then
      sleep_ms 200
      import -display "$DISPLAY" -window root "$out/error.png" 2>/dev/null
      echo "The show reported an error (see above; the box is saved as error.png). Closing it."
      close_error_box "$box"
      wait_exit "$pid" 10000
      exit $status
    fi
    kill -0 "$pid" 2>/dev/null || break 2
    sleep_ms 100
  done
  import -display "$DISPLAY" -window root "$out/${names[$i]}.png" 2>/dev/null
done
wait_exit "$pid" 10000
exit $status
