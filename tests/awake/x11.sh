#!/usr/bin/env bash
# The kiosk holds an X server's screen saver off: under Xvfb with a
# one-minute saver (-s 1) and no window manager, the kiosk runs past the
# minute with the saver never on, and once it has ended (SIGTERM, status 0)
# the saver comes on again by itself. With QUORVANE_SHOW_IDLE=desktop the
# server's own rule applies while the show runs. Read through
# MIT-SCREEN-SAVER (quorvane-saverwatch): its notify events and the server's
# count of idle time.
# Arguments: SHOW SAMPLES SAVERWATCH [PART... | --skip PART...]
set -uo pipefail
source "$(dirname "$0")/../../tools/lib.sh"

show=$(realpath "$1")
samples=$(realpath "$2")
saverwatch=$(realpath "$3")
shift 3
parts=(kiosk desktop)
select_parts parts "$@"

minute=60000
# Far enough past the minute that a saver held off by nothing would have come
# on, with the server's timer rounding.
past_the_minute=75000

# Waits up to MS for a line matching PATTERN in FILE.
wait_for_line() { # file, pattern, ms
  local deadline=$(($(now) + $3))
  until grep -q -- "$2" "$1" 2>/dev/null; do
    (($(now) < deadline)) || return 1
    sleep_ms 100
  done
}

run_part() { # part
  local part=$1 dir log show_pid
  dir=$(mktemp -d)
  log=$dir/saver.log
  start_x --wm none --saver 1 || { fail "$part: Xvfb started"; rm -rf "$dir"; return; }
  "$saverwatch" watch >"$log" 2>&1 &
  local watch_pid=$!
  check "$part: the saver is off on the fresh server" wait_for_line "$log" '^state off' 5000

  local idle=()
  [[ $part == desktop ]] && idle=(QUORVANE_SHOW_IDLE=desktop)
  (cd "$samples" && exec env QUORVANE_SHOW_ROUNDS=kiosk "${idle[@]}" "$show") 2>"$dir/stderr" &
  show_pid=$!
  local deadline=$(($(now) + 20000))
  until [[ -n "$(screen_window)" ]] || (($(now) > deadline)) || ! kill -0 "$show_pid" 2>/dev/null; do sleep_ms 100; done
  check "$part: the kiosk's first screen is up" test -n "$(screen_window)"

  if [[ $part == kiosk ]]; then
    timeout 120 "$saverwatch" idle-past "$past_the_minute" >"$dir/idle" 2>&1
    check "$part: the server counted $past_the_minute ms without input ($(cat "$dir/idle"))" grep -q '^idle' "$dir/idle"
    check "$part: the saver never came on while the kiosk ran" eval "! grep -q '^notify on' '$log'"
    check "$part: the kiosk was still running past the minute" kill -0 "$show_pid"
  else
    check "$part: the saver came on by itself while the kiosk ran" wait_for_line "$log" '^notify on' 90000
    check "$part: the kiosk was still running then" kill -0 "$show_pid"
  fi

  kill -TERM "$show_pid" 2>/dev/null
  wait_exit "$show_pid" 5000
  check "$part: the kiosk ended on SIGTERM with status 0 (was $status)" test "$status" -eq 0
  check "$part: nothing on standard error" test ! -s "$dir/stderr"
  [[ -s "$dir/stderr" ]] && sed 's/^/  stderr: /' "$dir/stderr"

  if [[ $part == kiosk ]]; then
    # The server's timer runs from the suspension's end: within a minute and
    # a little of it the saver comes on again, with no input.
    check "$part: the saver came on again by itself once the kiosk had ended" \
      wait_for_line "$log" '^notify on' $((minute + 30000))
  fi
  kill "$watch_pid" 2>/dev/null
  wait "$watch_pid" 2>/dev/null
  stop_x
  rm -rf "$dir"
}

for part in "${parts[@]}"; do
  run_part "$part"
done
summary "the X11 screen saver held off by the show"
