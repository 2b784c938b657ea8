# Shared by the scripts that run the show in a real X session: source it.
# Every time here is in whole milliseconds.
#
# Results
#   pass TEXT / fail TEXT        prints a PASS or FAIL line, counted in $passes and $failures
#   check TEXT COMMAND [ARG...]  pass TEXT when COMMAND succeeds, fail TEXT when not
#   summary [WHAT]               prints "WHAT: N passed, N failed"; false when any failed
# Time
#   clock_start                  sets the moment that now and sleep_until count from
#   now                          milliseconds since clock_start
#   sleep_ms MS                  sleeps MS
#   sleep_until MS               sleeps until MS after clock_start (at once if past)
#   between VALUE LOW HIGH       true when LOW <= VALUE <= HIGH
# X session
#   start_x [--size WxH] [--depth BITS] [--wm openbox|none] [--saver MINUTES]
#                                a fresh Xvfb (default 1024x768, 24-bit colour, the
#                                server's screen saver after MINUTES without input,
#                                default 10) with openbox on it unless none; exports
#                                DISPLAY, sets $x_server_pid
#   stop_x                       stops both; also done when the script exits
#   on_exit COMMAND              runs COMMAND (a string) when the script exits
# The show
#   screen_window                the visible show window that is not the error box
#   error_box                    the visible error box's window id, or nothing
#   wait_for_error_box PID MS    waits up to MS for the box while PID runs; sets $box,
#                                and $box_at, the time (now) it was found
#   close_error_box BOX          presses Return on it and clicks its OK button when
#                                it is still up after that
#   wait_exit PID MS             waits up to MS for PID, a child of this shell, to end;
#                                sets $status (124, and kills it, when it did not end)
#                                and $ended_after
#   element_rect TOOL DIR SCREEN ELEMENT [WxH]
#                                prints "X Y W H", where ELEMENT sits on SCREEN in window
#                                pixels, as build/quorvane-elementrects (TOOL) run in the
#                                samples folder DIR reports it for a window of WxH (default
#                                800x600); fails when there is none
#   blinking_areas TOOL DIR [WxH]
#                                fills the array blinking[SCREEN_NUMBER]="X,Y,W,H" with what
#                                blinks: webDept Image1 (2), webUTIL Image2 (3), webMcLy
#                                Shape1 (4, its letter lies inside it); fails like element_rect
#   stage_rect WxH               prints "X Y W H", where a window of WxH shows the 800 x 600
#                                layout: enlarged to the largest 4:3 area that fits and
#                                centred, or 1:1 at the top-left when either side is smaller

passes=0
failures=0
pass() { echo "PASS: $*"; passes=$((passes + 1)); }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
summary() {
  echo "${1:+$1: }$passes passed, $failures failed"
  ((failures == 0))
}

# EPOCHREALTIME is seconds with six decimals; without the point, microseconds.
_clock_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }
clock_zero=$(_clock_us)
clock_start() { clock_zero=$(_clock_us); }
now() { echo $((($(_clock_us) - clock_zero) / 1000)); }
sleep_ms() { (($1 > 0)) && sleep "$(($1 / 1000)).$(printf %03d $(($1 % 1000)))"; return 0; }
sleep_until() { sleep_ms $(($1 - $(now))); }
between() { (($2 <= $1 && $1 <= $3)); }

# One EXIT trap for the library and the script: each adds its own command.
_exit_commands=()
on_exit() { _exit_commands+=("$1"); }

# Narrows the array named ARRAY, a suite's parts, to those to run: all of
# them without further arguments, all but the ones named after --skip, else
# the ones named. So ctest can run a suite's parts side by side.
select_parts() { # ARRAY [PART... | --skip PART...]
  local -n _selected=$1
  shift
  if (($#)) && [[ $1 == --skip ]]; then
    local skipped=" ${*:2} " i
    for i in "${!_selected[@]}"; do [[ $skipped == *" ${_selected[$i]} "* ]] && unset "_selected[$i]"; done
  elif (($#)); then
    _selected=("$@")
  fi
}
_run_exit_commands() { local c; for c in "${_exit_commands[@]}"; do eval "$c"; done; }
trap _run_exit_commands EXIT

x_server_pid=
_x_wm_pid=
_x_displayfd=
start_x() {
  local size=1024x768 depth=24 wm=openbox saver=10
  while (($#)); do
    case "$1" in
      --size) size=$2; shift 2 ;;
      --depth) depth=$2; shift 2 ;;
      --wm) wm=$2; shift 2 ;;
      --saver) saver=$2; shift 2 ;;
      *) echo "start_x: unknown option $1" >&2; return 2 ;;
    esac
  done
  # On a machine where many sessions come and go, a new server was seen to
  # get a display that clients then could not reach; another one is started.
  local attempt
  for attempt in 1 2 3; do
    _start_xvfb "$size" "$depth" "$saver" && xprop -display "$DISPLAY" -root >/dev/null 2>&1 && break
    echo "start_x: no usable X server (attempt $attempt)" >&2
    stop_x
    ((attempt < 3)) || return 1
  done
  # A real display: whatever platform the caller forced does not apply here.
  unset QT_QPA_PLATFORM
  if [[ "$wm" == openbox ]]; then
    openbox --sm-disable >/dev/null 2>&1 &
    _x_wm_pid=$!
    local deadline=$(($(now) + 5000))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      (($(now) < deadline)) || break
      sleep_ms 50
    done
  fi
}
# Xvfb picks a free display and writes its number to the descriptor. With
# -noreset it does not reset each time its last client leaves (the probe
# above, a window manager that is not there): a client that connects during
# a reset is dropped, and the test would see a display that went away.
_start_xvfb() { # size, depth, saver minutes
  _x_displayfd=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1}x$2" -s "$3" -nolisten tcp -noreset 3>"$_x_displayfd" 2>/dev/null &
  x_server_pid=$!
  local deadline=$(($(now) + 5000))
  until [[ -s "$_x_displayfd" ]]; do
    (($(now) < deadline)) || return 1
    sleep_ms 50
  done
  export DISPLAY=":$(head -n1 "$_x_displayfd")"
}
stop_x() {
  [[ -n "$_x_wm_pid" ]] && { kill "$_x_wm_pid" 2>/dev/null; wait "$_x_wm_pid" 2>/dev/null; }
  [[ -n "$x_server_pid" ]] && { kill "$x_server_pid" 2>/dev/null; wait "$x_server_pid" 2>/dev/null; }
  [[ -n "$_x_displayfd" ]] && rm -f "$_x_displayfd"
  _x_wm_pid= x_server_pid= _x_displayfd=
  return 0
}
on_exit stop_x

error_box() { xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n1; }
screen_window() {
  xdotool search --onlyvisible --class quorvane-show 2>/dev/null | grep -vxF "$(error_box)" | tail -n1
}
wait_for_error_box() { # pid, ms
  local deadline=$(($(now) + $2))
  while (($(now) < deadline)); do
    box=$(error_box)
    [[ -n "$box" ]] && { box_at=$(now); return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep_ms 50
  done
  return 1
}
# Activating the box and pressing Return was seen to leave it open on a loaded
# machine; a click on OK does not depend on the keyboard focus. OK is the
# only button, centred near the box's bottom edge (22 pixels above it with
# today's fonts); a click beside it does nothing, so a few heights are tried.
close_error_box() { # box
  xdotool windowactivate --sync "$1" key Return 2>/dev/null
  _error_box_gone 1000 && return 0
  local WIDTH HEIGHT above
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
  [[ -n "${WIDTH:-}" ]] || return 0
  for above in 22 16 28 34; do
    xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT - above)) click 1 2>/dev/null
    _error_box_gone 300 && return 0
  done
  return 0
}
_error_box_gone() { # within ms
  local deadline=$(($(now) + $1))
  while [[ -n "$(error_box)" ]]; do
    (($(now) < deadline)) || return 1
    sleep_ms 50
  done
}
wait_exit() { # pid, ms
  local from; from=$(now)
  while kill -0 "$1" 2>/dev/null && (($(now) - from < $2)); do sleep_ms 20; done
  if kill -0 "$1" 2>/dev/null; then
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    status=124
  else
    wait "$1"
    status=$?
  fi
  ended_after=$(($(now) - from))
}
element_rect() { # tool, samples dir, screen, element[, size]
  local tool rect
  tool=$(realpath "$1")
  rect=$(cd "$2" && "$tool" --size "${5:-800x600}" 2>/dev/null | awk -v s="$3" -v e="$4" '$1 == s && $2 == e {print $3, $4, $5, $6}')
  [[ -n "$rect" ]] || { echo "element_rect: $1 reports no $4 on $3" >&2; return 1; }
  echo "$rect"
}
declare -A blinking=()
blinking_areas() { # tool, samples dir[, size]
  local row number screen element rect
  for row in "2 webDept Image1" "3 webUTIL Image2" "4 webMcLy Shape1"; do
    read -r number screen element <<<"$row"
    rect=$(element_rect "$1" "$2" "$screen" "$element" "${3:-}") || return 1
    blinking[$number]=${rect// /,}
  done
}
stage_rect() { # WxH
  awk -v w="${1%x*}" -v h="${1#*x}" 'function round(x) { return int(x + 0.5) }
    BEGIN {
      s = w / 800 < h / 600 ? w / 800 : h / 600
      if (s <= 1) { print 0, 0, w, h; exit }
      sw = round(800 * s); sh = round(600 * s)
      print int((w - sw) / 2), int((h - sh) / 2), sw, sh
    }'
}
