#!/usr/bin/env bash
# Passes its input through line by line. When no line has come for 20 s, it
# says how long the run has taken and what is still running: the tests that
# ctest has started and not finished (from its "Start" and "Test #" lines),
# and each job whose lines are marked "[NAME] " until its line
# "[NAME] finished". A long wait for a show's timers then never looks like
# a hang.
#   COMMAND | tools/heartbeat.sh
set -uo pipefail
declare -A running=()
started=$SECONDS
last_line=$SECONDS
partial=
while :; do
  if IFS= read -r -t 2 line; then
    line=$partial$line
    partial=
    printf '%s\n' "$line"
    last_line=$SECONDS
    if [[ $line =~ ^\ +Start\ +[0-9]+:\ ([^ ]+) ]]; then
      running[${BASH_REMATCH[1]}]=1
    elif [[ $line =~ Test\ +#[0-9]+:\ ([^ ]+)\  ]]; then
      unset "running[${BASH_REMATCH[1]}]"
    elif [[ $line =~ ^\ *\[([a-z]+)\]\ finished$ ]]; then
      unset "running[${BASH_REMATCH[1]}]"
    elif [[ $line =~ ^\ *\[([a-z]+)\]\  ]]; then
      running[${BASH_REMATCH[1]}]=1
    fi
  elif (($? > 128)); then
    # A timeout keeps what came of an unfinished line.
    partial+=$line
    if ((SECONDS - last_line >= 20)); then
      echo "  ... $((SECONDS - started)) s so far; still running: ${!running[*]}"
      last_line=$SECONDS
    fi
  else
    [[ -n "$partial$line" ]] && printf '%s\n' "$partial$line"
    break
  fi
done
