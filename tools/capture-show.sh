#!/usr/bin/env bash
# Runs the show on the current X display and saves a PNG of each screen
# while it is up. Nobody watches this display, so an error box is saved as
# error.png and closed, and the show's status is passed on.
#   tools/capture-show.sh SHOW_BINARY OUTPUT_DIR
set -uo pipefail
show=$1
out=$2
mkdir -p "$out"
"$show" &
pid=$!
# Mid-way through each screen's page time.
names=(1-webSplash 2-webDept 3-webUTIL 4-webMcLy 5-webHistoryPg 6-webActLog)
times=(1.5 4.5 7.5 10.5 13.5 16.0)
start=$(date +%s.%N)
error_box() { xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n1; }
before() { (($(echo "$(date +%s.%N) - $start < $1" | bc -l))); }
for i in "${!names[@]}"; do
  while before "${times[$i]}"; do
    box=$(error_box)
    if [[ -n "$box" ]]; then
      sleep 0.2
      import -display "$DISPLAY" -window root "$out/error.png" 2>/dev/null
      echo "The show reported an error (see above; the box is saved as error.png). Closing it."
      xdotool windowactivate --sync "$box" key Return 2>/dev/null
      wait "$pid"
      exit $?
    fi
    kill -0 "$pid" 2>/dev/null || break 2
    sleep 0.1
  done
  import -display "$DISPLAY" -window root "$out/${names[$i]}.png" 2>/dev/null
done
wait "$pid"
