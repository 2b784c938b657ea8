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
#                                default 10) with openbox on it unless none, and the
#                                session's watcher (watch_display); exports DISPLAY,
#                                sets $x_server_pid
#   stop_x                       stops them; also done when the script exits
#   on_exit COMMAND              runs COMMAND (a string) when the script exits
# Events: what the display does, as the X server tells it, from one watcher
# (tools/xevents.cpp, built as quorvane-xevents; $QUORVANE_XEVENTS names
# another) that stamps each event when it comes. Its lines are read as they
# come, and every time taken from them is that stamp, in the clock of now:
# however late a script gets to an event, its time does not move.
#   watch_display [OPTION...]    (re)starts the watcher with xevents' OPTIONs (--shots
#                                DIR --shot-ms MS,...); start_x starts it without
#   events_mark                  the events so far are passed: next_event waits for later ones
#   next_event ERE DEADLINE [PID]
#                                waits until DEADLINE (ms, as now) for the next event whose
#                                line, less its stamp, matches ERE ("map screen N ID PID",
#                                "map box N ID PID", "unmap ...", "active ID", "focus ID",
#                                "key press CODE ID", "shot N FILE", as tools/xevents.cpp
#                                tells); sets $ev (that line), $ev_fields (its words),
#                                $ev_at (its stamp, ms as now) and $ev_index. False at the
#                                deadline, or once PID has ended and its last events are in.
#                                With PID, a map of another process's window never matches
#   event_text I / event_at I    the Ith event's line and its stamp (ms as now); the
#                                events read so far are 0 to $(events_read) - 1
#   count_events FROM TO ERE     how many of the events FROM to TO - 1 match ERE
#   last_event TO ERE            the last of the events since the last events_mark, up
#                                to TO - 1, that matches ERE: prints its line; false if none
#   events_drain                 reads every line still to come until none has come for
#                                half a second, or the lines end (as once a show is over)
#   seek_event FROM ERE          the first event read so far, from FROM on, that matches
#                                ERE: sets $ev and the rest as next_event, without waiting
#                                and leaving next_event's place as it is; false if none
#   events_from COMMAND...       reads the event lines COMMAND prints ("STAMP TEXT", STAMP
#                                in microseconds as $EPOCHREALTIME) instead of the watcher's
#   show_events                  prints the events since the last events_mark (for a failure)
# None of these that waits or reads may run in a subshell, $(...) included:
# the lines it read would be lost to the script.
#   window_id HEX                the decimal id that xdotool and xprop print
# The show
#   screen_window                the visible show window that is not the error box
#   error_box                    the visible error box's window id, or nothing
#   wait_for_error_box PID MS    waits up to MS for the box to be mapped while PID runs;
#                                sets $box, and $box_at, the stamp of its map event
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
# As now, into $_now, without a subshell.
_set_now() { local t=${EPOCHREALTIME/[.,]/}; _now=$(((t - clock_zero) / 1000)); }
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
    # openbox names itself on the root early in its start; it runs the
    # --startup command only once it manages windows, its theme and fonts
    # loaded, which on a busy machine can take seconds more. A window mapped
    # before then would wait for it.
    local started; started=$(mktemp -u)
    openbox --sm-disable --startup "touch $started" >/dev/null 2>&1 &
    _x_wm_pid=$!
    local deadline=$(($(now) + 10000))
    until [[ -e "$started" ]] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      (($(now) < deadline)) || break
      sleep_ms 50
    done
    rm -f "$started"
  fi
  watch_display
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
  watch_stop
  [[ -n "$_x_wm_pid" ]] && { kill "$_x_wm_pid" 2>/dev/null; wait "$_x_wm_pid" 2>/dev/null; }
  [[ -n "$x_server_pid" ]] && { kill "$x_server_pid" 2>/dev/null; wait "$x_server_pid" 2>/dev/null; }
  [[ -n "$_x_displayfd" ]] && rm -f "$_x_displayfd"
  _x_wm_pid= x_server_pid= _x_displayfd=
  return 0
}
on_exit stop_x

xevents=${QUORVANE_XEVENTS:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/quorvane-xevents}
_watch_pid=
_watch_dir=
_ev_fd=
_ev_reader=
_ev_eof=0
_ev_us=()
_ev_text=()
_ev_next=0
_ev_mark=0
_ev_partial=
watch_display() { # [xevents option...]
  watch_stop
  if [[ ! -x "$xevents" ]]; then
    echo "watch_display: no watcher at $xevents (build it: ninja -C build quorvane-xevents)" >&2
    return 1
  fi
  _watch_dir=$(mktemp -d)
  "$xevents" "$@" >"$_watch_dir/events" 2>"$_watch_dir/errors" &
  _watch_pid=$!
  # tail follows the file as it grows (inotify): each line is read as soon as
  # it is written, and the watcher never waits for this script.
  events_from tail -n +1 -F --pid="$_watch_pid" "$_watch_dir/events"
  next_event '^ready$' $(($(now) + 10000)) "$_watch_pid" && return 0
  echo "watch_display: the watcher did not start: $(cat "$_watch_dir/errors")" >&2
  return 1
}
watch_stop() {
  [[ -n "$_watch_pid" ]] && { kill "$_watch_pid" 2>/dev/null; wait "$_watch_pid" 2>/dev/null; }
  _events_close
  [[ -n "$_watch_dir" ]] && rm -rf "$_watch_dir"
  _watch_pid= _watch_dir=
  return 0
}
# Reads the event lines ("STAMP TEXT", STAMP in microseconds as
# $EPOCHREALTIME) that COMMAND prints, in place of any read before.
events_from() { # command [arg...]
  _events_close
  exec {_ev_fd}< <("$@" 2>/dev/null)
  _ev_reader=$!
  _ev_us=() _ev_text=() _ev_next=0 _ev_mark=0 _ev_partial= _ev_eof=0
}
_events_close() {
  [[ -n "$_ev_reader" ]] && kill "$_ev_reader" 2>/dev/null
  [[ -n "$_ev_fd" ]] && exec {_ev_fd}<&-
  _ev_reader= _ev_fd=
  return 0
}
# Reads the lines written so far, waiting up to SECONDS for the first.
_events_pull() { # seconds
  if [[ -z "$_ev_fd" ]] || ((_ev_eof)); then sleep "$1"; return 0; fi
  local line wait=$1 status
  while :; do
    if IFS= read -r -t "$wait" -u "$_ev_fd" line; then
      line=$_ev_partial$line
      _ev_partial=
      _ev_us+=("${line%% *}")
      _ev_text+=("${line#* }")
      wait=0.001
    else
      status=$?
      # A timeout keeps what came of an unfinished line; at the end of
      # the lines, this waits as it would have for one.
      _ev_partial+=$line
      ((status > 128)) || { _ev_eof=1; [[ "$wait" == 0.001 ]] || sleep "$wait"; }
      return 0
    fi
  done
}
events_read() { echo "${#_ev_text[@]}"; }
event_text() { echo "${_ev_text[$1]}"; }
event_at() { echo $(((_ev_us[$1] - clock_zero) / 1000)); }
count_events() { # from, to, ERE
  local i n=0
  for ((i = $1; i < $2; i++)); do [[ "${_ev_text[$i]}" =~ $3 ]] && n=$((n + 1)); done
  echo "$n"
}
last_event() { # to, ERE
  local i
  for ((i = $1 - 1; i >= _ev_mark; i--)); do
    [[ "${_ev_text[$i]}" =~ $2 ]] && { echo "${_ev_text[$i]}"; return 0; }
  done
  return 1
}
events_drain() {
  local before
  while ((!_ev_eof)) && [[ -n "$_ev_fd" ]]; do
    before=${#_ev_text[@]}
    _events_pull 0.5
    ((${#_ev_text[@]} > before)) || break
  done
}
# Sets $ev, $ev_index, $ev_at and $ev_fields from the Ith event.
_take_event() { # i
  ev=${_ev_text[$1]}
  ev_index=$1
  ev_at=$(((_ev_us[$1] - clock_zero) / 1000))
  read -ra ev_fields <<<"$ev"
}
seek_event() { # from, ERE
  local i
  for ((i = $1; i < ${#_ev_text[@]}; i++)); do
    if [[ "${_ev_text[$i]}" =~ $2 ]]; then
      _take_event "$i"
      return 0
    fi
  done
  return 1
}
show_events() {
  local i
  _events_pull 0.001
  for ((i = _ev_mark; i < ${#_ev_text[@]}; i++)); do echo "  events: $(event_at "$i") ms ${_ev_text[$i]}"; done
}
events_mark() { _events_pull 0.001; _ev_next=${#_ev_text[@]}; _ev_mark=$_ev_next; }
window_id() { echo $(($1)); }
next_event() { # ERE, deadline (ms, as now)[, pid]
  local pattern=$1 deadline=$2 pid=${3:-} ended=0 i
  while :; do
    while ((_ev_next < ${#_ev_text[@]})); do
      i=$_ev_next
      _ev_next=$((i + 1))
      if [[ "${_ev_text[$i]}" =~ $pattern ]]; then
        # A window of another process (a show run before this one, whose
        # last events the watcher wrote late) is not this one's.
        if [[ -n "$pid" && "${_ev_text[$i]}" == map\ * ]]; then
          read -ra ev_fields <<<"${_ev_text[$i]}"
          [[ "${ev_fields[4]:-0}" == 0 || "${ev_fields[4]}" == "$pid" ]] || continue
        fi
        _take_event "$i"
        return 0
      fi
    done
    ((ended)) && return 1
    _set_now
    if ((_now >= deadline)); then
      # What the watcher has written by now still counts.
      ended=1
      _events_pull 0.05
      continue
    fi
    if [[ -n "$pid" ]] && ! kill -0 "$pid" 2>/dev/null; then
      # Its last events may still be on their way.
      ended=1
      _events_pull 0.5
      continue
    fi
    local wait
    printf -v wait 0.%03d $((deadline - _now < 100 ? deadline - _now : 100))
    _events_pull "$wait"
  done
}

error_box() { xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n1; }
screen_window() {
  xdotool search --onlyvisible --class quorvane-show 2>/dev/null | grep -vxF "$(error_box)" | tail -n1
}
wait_for_error_box() { # pid, ms
  next_event '^map box ' $(($(now) + $2)) "$1" || return 1
  box=$(window_id "${ev_fields[3]}")
  box_at=$ev_at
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
