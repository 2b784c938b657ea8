#!/usr/bin/env bash
# The pointer and the monitors under Xvfb.
#   pointer:  over the show, the pointer hides after 2 s without a move, shows
#             at the next move and hides again; it stays hidden through the
#             hand-overs and into the kiosk's next round. With
#             QUORVANE_SHOW_IDLE=desktop it is never hidden.
#   monitors: on a display with two monitors side by side every screen fills
#             the chosen one: the primary, the one QUORVANE_SHOW_MONITOR
#             names, or the primary again, with one line on standard error,
#             when no monitor has that name, also when it goes away while
#             the kiosk runs, and back to it when it returns. The error box
#             shows there too, with the pointer shown over it.
# The pointer's image is read through XFixes (build/quorvane-cursorwatch),
# one line a change as it happens; every wait is on those lines or on the
# show's windows, with a deadline only as a bound for failure.
#   pointer.sh SHOW TESTTIMING_SHOW SAMPLES_DIR CURSORWATCH [PART... | --skip PART...]
set -uo pipefail
show=$(realpath "$1")
fast_show=$(realpath "$2")
samples=$(realpath "$3")
cursorwatch=$(realpath "$4")
shift 4
source "$(dirname "$0")/../../tools/lib.sh"
work=$(mktemp -d)
on_exit "if ((failures)); then echo \"Logs kept in $work\"; else rm -rf '$work'; fi"

wall_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# The cursor watch on the current display, its lines in $cursor_log.
watch_pid=
start_cursor_watch() {
  cursor_log=$work/cursor.$RANDOM
  "$cursorwatch" >"$cursor_log" 2>&1 &
  watch_pid=$!
  wait_cursor_line any 0 5000
}
stop_cursor_watch() { [[ -n "$watch_pid" ]] && { kill "$watch_pid" 2>/dev/null; wait "$watch_pid" 2>/dev/null; }; watch_pid=; }
on_exit stop_cursor_watch
cursor_lines() { wc -l <"$cursor_log"; }
# Waits up to MS for a line of KIND (hidden, shown or any) after line AFTER;
# sets $line_number and $line_ms (the wall clock when the change was read).
wait_cursor_line() { # kind, after, ms
  local deadline=$(($(now) + $3)) found
  while (($(now) < deadline)); do
    found=$(awk -v k="$1" -v a="$2" 'NR > a && (k == "any" || $1 == k) {print NR, $2; exit}' "$cursor_log")
    [[ -n "$found" ]] && { read -r line_number line_ms <<<"$found"; return 0; }
    sleep_ms 20
  done
  return 1
}
first_line_after() { awk -v a="$1" 'NR == a + 1 {print $1; exit}' "$cursor_log"; }

# Starts PROGRAM in DIR with the environment changes ARGs (as env takes
# them); waits up to 10 s for its first screen. Sets $pid and $w.
start_in() { # dir, program, [ARG...]
  local dir=$1 program=$2
  shift 2
  (cd "$dir" && exec env "$@" "$program") 2>"$work/stderr" &
  pid=$!
  local deadline=$(($(now) + 10000))
  while (($(now) < deadline)); do
    w=$(screen_window)
    [[ -n "$w" ]] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep_ms 50
  done
  return 1
}

pointer() {
  start_x --wm openbox || { fail "pointer: no X server"; return; }
  start_cursor_watch || { fail "pointer: no cursor watch ($(cat "$cursor_log"))"; stop_x; return; }
  # Screens at 30 % of their time, so that one idle time spans hand-overs;
  # the pointer's own 2 s are real.
  start_in "$samples" "$fast_show" QUORVANE_SHOW_ROUNDS=kiosk QUORVANE_TEST_TIMER_PERCENT=30 ||
    { fail "pointer: no screen appeared"; stop_cursor_watch; stop_x; return; }

  local n moved_at
  n=$(cursor_lines)
  moved_at=$(wall_ms)
  xdotool mousemove 500 400
  if wait_cursor_line hidden "$n" 8000; then
    pass "pointer: hidden when left over the show ($((line_ms - moved_at)) ms after the move)"
    # Qt's coarse timers may fire up to 5 % early.
    check "pointer: not hidden before about 2 s without a move ($((line_ms - moved_at)) ms)" \
      test $((line_ms - moved_at)) -ge 1800
  else
    fail "pointer: not hidden when left over the show ($(tr '\n' ' ' <"$cursor_log"))"
  fi

  n=$(cursor_lines)
  moved_at=$(wall_ms)
  xdotool mousemove_relative 20 10
  check "pointer: shown when moved" wait_cursor_line shown "$n" 3000
  check "pointer: the first change after the move shows it ($(first_line_after "$n"))" \
    test "$(first_line_after "$n")" == shown
  if wait_cursor_line hidden "$line_number" 5000; then
    check "pointer: hidden again about 2 s after the move ($((line_ms - moved_at)) ms)" \
      test $((line_ms - moved_at)) -ge 1800
  else
    fail "pointer: not hidden again after the move"
  fi

  # Seven windows of the show one after another span a hand-over between
  # two rounds, whichever screen is up now.
  local hidden_line=$line_number seen=" $w " count=0 last_change=0 deadline=$(($(now) + 20000))
  while ((count < 7 && $(now) < deadline)); do
    w=$(screen_window)
    if [[ -n "$w" && $seen != *" $w "* ]]; then
      seen+="$w "
      count=$((count + 1))
      last_change=$(wall_ms)
    fi
    sleep_ms 30
  done
  check "pointer: seven hand-overs, one to the next round, while it stands still (saw $count)" test "$count" -eq 7
  # A move now is seen after whatever the hand-overs changed.
  xdotool mousemove_relative -- -20 -10
  wait_cursor_line shown "$hidden_line" 3000
  check "pointer: stays hidden through the hand-overs and into the next round (next change: $(first_line_after "$hidden_line") at $((line_ms - last_change)) ms after the last hand-over)" \
    test "$(first_line_after "$hidden_line")" == shown -a "$line_ms" -ge "$last_change"

  kill -TERM "$pid"
  wait_exit "$pid" 5000
  check "pointer: the kiosk ends with status 0 on SIGTERM (got $status)" test "$status" -eq 0
  stop_cursor_watch
  stop_x
}

# QUORVANE_SHOW_IDLE=desktop: from a move over the first screen to the
# show's end (about 8 s) no change hides it.
desktop() {
  start_x --wm none || { fail "desktop: no X server"; return; }
  start_cursor_watch || { fail "desktop: no cursor watch"; stop_x; return; }
  start_in "$samples" "$fast_show" QUORVANE_SHOW_IDLE=desktop QUORVANE_TEST_TIMER_PERCENT=50 ||
    { fail "desktop: no screen appeared"; stop_cursor_watch; stop_x; return; }
  xdotool mousemove 500 400
  wait_exit "$pid" 30000
  check "desktop: the show ends with status 0 (got $status)" test "$status" -eq 0
  check "desktop: QUORVANE_SHOW_IDLE=desktop never hides the pointer ($(tr '\n' ' ' <"$cursor_log"))" \
    test "$(grep -c '^hidden' "$cursor_log")" -eq 0
  stop_cursor_watch
  stop_x
}

# Two monitors side by side: LEFT, 800 x 600 and primary, and RIGHT,
# 1280 x 1024, as RandR monitors of one Xvfb screen.
start_two_monitors() { # window manager
  start_x --wm none --size 2080x1024 || return 1
  xrandr --setmonitor '*LEFT' 800/211x600/158+0+0 screen >/dev/null &&
    xrandr --setmonitor RIGHT 1280/338x1024/270+800+0 none >/dev/null || return 1
  if [[ $1 == openbox ]]; then
    openbox --sm-disable >/dev/null 2>&1 &
    _x_wm_pid=$!
    local deadline=$(($(now) + 5000))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      (($(now) < deadline)) || return 1
      sleep_ms 50
    done
  fi
}
declare -A monitor_geometry=([LEFT]="0 0 800 600" [RIGHT]="800 0 1280 1024")
geometry() { # window: "X Y W H" on the root
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
inside() { # "X Y W H" inside "X Y W H"
  local a b
  read -ra a <<<"$1"
  read -ra b <<<"$2"
  ((a[0] >= b[0] && a[1] >= b[1] && a[0] + a[2] <= b[0] + b[2] && a[1] + a[3] <= b[1] + b[3]))
}

monitors() {
  # LABEL|WINDOW MANAGER|QUORVANE_SHOW_MONITOR (- for unset)|MONITOR SHOWN|LINES ON STANDARD ERROR
  local cases=(
    "primary by default|none|-|LEFT|0"
    "named second|none|RIGHT|RIGHT|0"
    "named second, openbox|openbox|RIGHT|RIGHT|0"
    "a name no monitor has|none|HDMI-9|LEFT|1"
  )
  local row label wm name expected lines setting
  for row in "${cases[@]}"; do
    IFS='|' read -r label wm name expected lines <<<"$row"
    start_two_monitors "$wm" || { fail "monitors, $label: no display with two monitors"; stop_x; continue; }
    setting=(-u QUORVANE_SHOW_MONITOR)
    [[ $name == - ]] || setting=(QUORVANE_SHOW_MONITOR="$name")
    start_in "$samples" "$fast_show" "${setting[@]}" QUORVANE_TEST_TIMER_PERCENT=50 ||
      { fail "monitors, $label: no screen appeared"; stop_x; continue; }
    # Every screen's window, each looked at when it is first up.
    local seen=" " wrong=() count=0 at
    while kill -0 "$pid" 2>/dev/null; do
      w=$(screen_window)
      if [[ -n "$w" && $seen != *" $w "* ]]; then
        # A window manager may still be moving it into place.
        [[ $wm == openbox ]] && sleep_ms 200
        at=$(geometry "$w")
        seen+="$w "
        count=$((count + 1))
        [[ $at == "${monitor_geometry[$expected]}" ]] || wrong+=("window $count at $at")
      fi
      sleep_ms 30
    done
    wait_exit "$pid" 0
    check "monitors, $label: the show ends with status 0 (got $status)" test "$status" -eq 0
    check "monitors, $label: all six screens fill $expected (${monitor_geometry[$expected]}; saw $count windows; ${wrong[*]:-})" \
      test "$count" -eq 6 -a ${#wrong[@]} -eq 0
    check "monitors, $label: $lines line(s) on standard error ($(head -c 300 "$work/stderr"))" \
      test "$(wc -l <"$work/stderr")" -eq "$lines"
    stop_x
  done

  monitor_unplugged

  # The error box on the show's monitor, wherever the pointer is, and the
  # pointer shown over it: hidden over the screens on RIGHT first, or
  # parked over the desktop on RIGHT while the show is on LEFT.
  cp -r "$samples" "$work/broken"
  rm "$work/broken/compressor.ico"
  error_box_on RIGHT RIGHT "$show"
  error_box_on - LEFT "$fast_show" QUORVANE_TEST_TIMER_PERCENT=50
}

# Waits up to 15 s for a new window of the show at "X Y W H"; the windows
# seen so far are in $seen.
wait_window_at() { # geometry
  local deadline=$(($(now) + 15000))
  while (($(now) < deadline)) && kill -0 "$pid" 2>/dev/null; do
    w=$(screen_window)
    if [[ -n "$w" && $seen != *" $w "* ]]; then
      seen+="$w "
      [[ $(geometry "$w") == "$1" ]] && return 0
    fi
    sleep_ms 30
  done
  return 1
}

# The kiosk on the named monitor, which goes away and comes back as a cable
# would: the screens go to the primary one meanwhile, said once on standard
# error, and back to the named one.
monitor_unplugged() {
  local label="monitors, RIGHT unplugged and back"
  start_two_monitors none || { fail "$label: no display with two monitors"; stop_x; return; }
  start_in "$samples" "$fast_show" QUORVANE_SHOW_MONITOR=RIGHT QUORVANE_SHOW_ROUNDS=kiosk \
    QUORVANE_TEST_TIMER_PERCENT=30 || { fail "$label: no screen appeared"; stop_x; return; }
  seen=" $w "
  check "$label: the first screen on RIGHT" test "$(geometry "$w")" == "${monitor_geometry[RIGHT]}"
  xrandr --delmonitor RIGHT >/dev/null
  check "$label: the next screens on LEFT" wait_window_at "${monitor_geometry[LEFT]}"
  xrandr --setmonitor RIGHT 1280/338x1024/270+800+0 none >/dev/null
  check "$label: back on RIGHT once it is there again" wait_window_at "${monitor_geometry[RIGHT]}"
  kill -TERM "$pid"
  wait_exit "$pid" 5000
  check "$label: the kiosk ran on and ends with status 0 on SIGTERM (got $status)" test "$status" -eq 0
  check "$label: one line on standard error ($(head -c 300 "$work/stderr"))" \
    test "$(wc -l <"$work/stderr")" -eq 1
  stop_x
}

error_box_on() { # QUORVANE_SHOW_MONITOR (- for unset), monitor expected, program, [ARG...]
  local name=$1 expected=$2 program=$3 label="monitors, error box on $2"
  shift 3
  start_two_monitors none || { fail "$label: no display with two monitors"; stop_x; return; }
  start_cursor_watch || { fail "$label: no cursor watch"; stop_x; return; }
  local setting=(-u QUORVANE_SHOW_MONITOR)
  [[ $name == - ]] || setting=(QUORVANE_SHOW_MONITOR="$name")
  start_in "$work/broken" "$program" "${setting[@]}" "$@" ||
    { fail "$label: no screen appeared"; stop_cursor_watch; stop_x; return; }
  local n hidden_line=
  n=$(cursor_lines)
  xdotool mousemove 1400 500
  if [[ $expected == RIGHT ]]; then
    check "$label: the pointer hidden over the screens first" wait_cursor_line hidden "$n" 8000
    hidden_line=$line_number
  fi
  if wait_for_error_box "$pid" 15000; then
    check "$label: the box lies on $expected ($(geometry "$box"))" inside "$(geometry "$box")" "${monitor_geometry[$expected]}"
    [[ -n $hidden_line ]] &&
      check "$label: the pointer shown for the box, without a move" wait_cursor_line shown "$hidden_line" 3000
    close_error_box "$box"
  else
    fail "$label: no error box"
  fi
  wait_exit "$pid" 5000
  check "$label: the show ends with status 1 (got $status)" test "$status" -eq 1
  stop_cursor_watch
  stop_x
}

parts=(pointer desktop monitors)
select_parts parts "$@"
for part in "${parts[@]}"; do "$part"; done
summary "x11 pointer and monitors"
