#!/usr/bin/env bash
# Runs the show on the current X display and saves a PNG of each screen
# while it is up. Usage: tools/capture-show.sh SHOW_BINARY OUTPUT_DIR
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
for i in "${!names[@]}"; do
  now=$(date +%s.%N)
  delay=$(echo "${times[$i]} - ($now - $start)" | bc -l)
  if (( $(echo "$delay > 0" | bc -l) )); then sleep "$delay"; fi
  kill -0 "$pid" 2>/dev/null || break
  import -display "$DISPLAY" -window root "$out/${names[$i]}.png" 2>/dev/null
done
wait "$pid"
