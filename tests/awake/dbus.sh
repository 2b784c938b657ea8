#!/usr/bin/env bash
# The show inhibits the desktop's idleness through org.freedesktop.ScreenSaver
# while it runs and gives the inhibition back itself however it ends: at its
# last screen, on SIGTERM (the kiosk), after a picture error once the error
# box is closed. A service that takes 10 s to answer holds up neither the
# first screen nor the UnInhibit of the answer that comes later. With
# QUORVANE_SHOW_IDLE=desktop it asks for nothing. On a
# private session bus (dbus-run-session) with a stand-in of the service that
# records each call, and Xvfb without a window manager.
# Arguments: SHOW SAMPLES [PART... | --skip PART...]
set -uo pipefail
here=$(dirname "$(realpath "$0")")
if [[ -z "${QUORVANE_PRIVATE_BUS:-}" ]]; then
  exec dbus-run-session -- env QUORVANE_PRIVATE_BUS=1 bash "$here/dbus.sh" "$@"
fi
source "$here/../../tools/lib.sh"

show=$(realpath "$1")
samples=$(realpath "$2")
shift 2
parts=(last_screen sigterm picture_error slow_service desktop_rules)
select_parts parts "$@"

# The whole run at a fifth of its time.
export QUORVANE_TEST_TIMER_PERCENT=20

wait_for_line() { # file, pattern, ms
  local deadline=$(($(now) + $3))
  until grep -q -- "$2" "$1" 2>/dev/null; do
    (($(now) < deadline)) || return 1
    sleep_ms 50
  done
}

dir=$(mktemp -d)
on_exit "rm -rf '$dir'"
start_x --wm none || { fail "Xvfb started"; summary; exit 1; }
log=$dir/calls.log
# Debian's own Python, which has python3-dbus and python3-gi.
/usr/bin/python3 "$here/screensaver-standin.py" "$log" 2>"$dir/standin.err" &
standin_pid=$!
on_exit "kill $standin_pid 2>/dev/null; wait $standin_pid 2>/dev/null"
wait_for_line "$log" '^ready' 10000 || { fail "the stand-in service started"; cat "$dir/standin.err"; summary; exit 1; }

# Every line the stand-in wrote for the run under way, in order.
calls_of_run() { sed -n "$((from + 1)),\$p" "$log"; }
wait_for_call() { # pattern, ms
  local deadline=$(($(now) + $2))
  until grep -q -- "$1" <(calls_of_run); do
    (($(now) < deadline)) || return 1
    sleep_ms 50
  done
}

for part in "${parts[@]}"; do
  from=$(wc -l <"$log")
  folder=$dir/$part
  cp -r "$samples" "$folder"
  env=()
  expected=0
  case $part in
    sigterm) env=(QUORVANE_SHOW_ROUNDS=kiosk) ;;
    slow_service) env=(QUORVANE_SHOW_ROUNDS=kiosk); touch "$log.slow" ;;
    picture_error) rm "$folder/compr.ico"; expected=1 ;;
    desktop_rules) env+=(QUORVANE_SHOW_IDLE=desktop) ;;
  esac
  (cd "$folder" && exec env "${env[@]}" "$show") 2>"$dir/$part.stderr" &
  pid=$!
  case $part in
    sigterm)
      check "$part: an inhibition while the kiosk runs" wait_for_call '^inhibit ' 20000
      kill -TERM "$pid" ;;
    slow_service)
      deadline=$(($(now) + 20000))
      until [[ -n "$(screen_window)" ]] || (($(now) > deadline)); do sleep_ms 50; done
      check "$part: the first screen up before Inhibit was answered" \
        test -n "$(screen_window)" -a -z "$(grep '^answered ' <(calls_of_run))"
      check "$part: Inhibit answered while the kiosk runs" wait_for_call '^answered ' 20000
      rm -f "$log.slow"
      # The answer is with the show well before its next hand-over.
      shown=$(screen_window) deadline=$(($(now) + 10000))
      until [[ -n "$(screen_window)" && "$(screen_window)" != "$shown" ]] || (($(now) > deadline)); do sleep_ms 50; done
      kill -TERM "$pid" ;;
    picture_error)
      if wait_for_error_box "$pid" 20000; then
        check "$part: an inhibition while the error box is up" grep -q '^inhibit ' <(calls_of_run)
        close_error_box "$box"
      else
        fail "$part: the error box came up"
      fi ;;
  esac
  wait_exit "$pid" 30000
  check "$part: the show ended with status $expected (was $status)" test "$status" -eq "$expected"
  # The program's leaving the bus tells the service it has gone.
  [[ $part == desktop_rules ]] || wait_for_call "^gone " 5000
  calls=$(calls_of_run)
  echo "$calls" | sed "s/^/  $part: /"
  if [[ $part == desktop_rules ]]; then
    check "$part: no inhibition asked for" test -z "$(grep '^inhibit ' <<<"$calls")"
    continue
  fi
  read -r _ cookie sender _ <<<"$(grep '^inhibit ' <<<"$calls" | head -n1)"
  check "$part: one inhibition, named for the show" \
    test "$(grep -c '^inhibit .* "Quorvane show" "Running the demonstration show"$' <<<"$calls")" -eq 1
  # Given back by the program itself, before it left the bus.
  check "$part: UnInhibit of that cookie before the program left the bus" \
    test "$(grep -E "^(uninhibit|gone) " <<<"$calls" | head -n2 | tr '\n' ' ')" = "uninhibit $cookie $sender gone $sender "
done

summary "the session's idleness inhibited by the show"
