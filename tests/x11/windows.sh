#!/usr/bin/env bash
# Real-window checks under Xvfb, which the offscreen platform cannot show:
# the window fills the screen with and without a window manager, the
# task-bar flag per screen, Pause has the keyboard focus and Space presses
# it, a close request ends the show with status 0, and a whole run without
# a runtime folder (XDG_RUNTIME_DIR) prints nothing on standard error and
# leaves nothing behind in the temporary folder.
#   windows.sh SHOW_BINARY SAMPLES_DIR
set -uo pipefail
show=$(realpath "$1")
samples=$(realpath "$2")
source "$(dirname "$0")/../../tools/lib.sh"
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

fills_screen() {
  local info; info=$(xwininfo -id "$1")
  local root; root=$(xwininfo -root)
  [[ $(grep -E 'Absolute upper-left [XY]' <<<"$info" | awk '{print $NF}' | tr '\n' ' ') == "0 0 " ]] &&
    [[ $(grep -E '^ *(Width|Height):' <<<"$info") == $(grep -E '^ *(Width|Height):' <<<"$root") ]]
}
skips_taskbar() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
has_taskbar_entry() { local state; state=$(xprop -id "$1" _NET_WM_STATE) && ! grep -q SKIP_TASKBAR <<<"$state"; }
# Both the EWMH and the ICCCM name, as a task bar may read either; xprop
# prints nothing after the '=' for an empty one.
has_empty_title() {
  [[ $(xprop -id "$1" _NET_WM_NAME WM_NAME) == $'_NET_WM_NAME(UTF8_STRING) = \nWM_NAME(STRING) = ' ]]
}
# The watcher's events tell which window is active and which has the
# keyboard focus; each screen is checked against them as they stood while it
# was the newest screen: up to the next screen's map, or up to now. Prints
# the id (decimal) of the window active as of event END - 1.
active_as_of() { # end index
  local last
  last=$(last_event "$1" '^active ') && window_id "${last#active }"
}
# The window that had the keyboard focus as of event END - 1: the last one
# that got it, unless it lost it again.
focus_as_of() { # end index
  local last
  last=$(last_event "$1" '^(un)?focus ') && [[ "$last" == focus* ]] && window_id "${last#focus }"
}
# Sets $end for the newest screen's checks: the next screen's map event if
# it came already, else every event read by now. (Not in a subshell: it
# reads the watcher's new lines.)
while_newest() {
  _events_pull 0.001
  local i n
  n=$(events_read)
  end=$n
  for ((i = map_index + 1; i < n; i++)); do
    [[ "$(event_text "$i")" == "map screen "* ]] && { end=$i; return; }
  done
}
has_focus() { while_newest; [[ "$(focus_as_of "$end")" == "$1" ]]; }
is_active() { while_newest; [[ "$(active_as_of "$end")" == "$1" ]]; }
# Waits for the next screen's map event; sets $w, $w_at (its stamp) and
# $map_index.
next_screen() { # deadline (ms)
  next_event '^map screen ' "$1" "$pid" || return 1
  w=$(window_id "${ev_fields[3]}")
  w_at=$ev_at
  map_index=$ev_index
}
# Starts the show in the samples folder, its environment changed as env
# would with ARGs, and waits up to 10 s, a bound for a loaded machine, for
# its first window; sets $pid, $w, $splash_at (the stamp of its map event:
# the times below count from it, as the start itself may take a second or
# more when the machine is busy). Its standard error goes to $work/stderr.
start_show() { # [ARG...]
  cd "$samples" || exit 1
  events_mark
  clock_start
  env "$@" "$show" 2>"$work/stderr" &
  pid=$!
  next_screen 10000 || return 1
  splash_at=$w_at
}
# Presses Space at WHEN; sets $press_at, the stamp of the press as the show
# got it.
press_space() { # when (ms)
  sleep_until "$1"
  xdotool key space
  press_at=
  next_event '^key press 65 ' $(($(now) + 5000)) "$pid" && press_at=$ev_at
}

with_window_manager() {
  start_show || { wait_exit "$pid" 0; fail "openbox: no window appeared (show status $status)"; return; }
  sleep_until $((splash_at + 300))
  check "openbox: webSplash fills the screen" fills_screen "$w"
  check "openbox: webSplash has no task-bar entry" skips_taskbar "$w"
  check "openbox: webSplash is active" is_active "$w"
  check "openbox: webSplash has the keyboard focus" has_focus "$w"
  check "openbox: webSplash has an empty title" has_empty_title "$w"

  press_space $((splash_at + 1500))
  local splash=$w
  next_screen $((splash_at + 8000))
  # Pause restarts the page's 3 s from the press: webSplash stays past 3 s,
  # and hands over 3 s after the press.
  check "openbox: Space on Pause keeps webSplash up past 3 s (hand-over $((w_at - splash_at)) ms after it showed)" \
    test "$w" != "$splash" -a $((w_at - splash_at)) -ge 3800
  check "openbox: webSplash hands over 3 s after Space ($((w_at - ${press_at:-$splash_at})) ms after the press)" \
    test -n "$press_at" -a "$w" != "$splash" -a $((w_at - ${press_at:-0})) -le 3800
  # After the Space press each screen is up 3 s (webActLog 2 s); each is
  # looked at a second after its map event.
  local screens=(
    "webDept skips"
    "webUTIL skips"
    "webMcLy has"
    "webHistoryPg has"
    "webActLog has"
  )
  local row name entry first=1
  for row in "${screens[@]}"; do
    read -r name entry <<<"$row"
    if ((!first)) && ! next_screen $(($(now) + 8000)); then
      fail "openbox: $name did not show"
      continue
    fi
    first=0
    sleep_until $((w_at + 1000))
    check "openbox: $name fills the screen" fills_screen "$w"
    if [[ $entry == skips ]]; then
      check "openbox: $name has no task-bar entry" skips_taskbar "$w"
    else
      check "openbox: $name has a task-bar entry" has_taskbar_entry "$w"
    fi
    check "openbox: $name has an empty title" has_empty_title "$w"
    # The screen before stays up until this one is drawn; then it goes
    # without taking the activation back.
    check "openbox: $name is active" is_active "$w"
    check "openbox: $name has the keyboard focus" has_focus "$w"
  done
  xdotool key alt+F4
  wait_exit "$pid" 1000
  check "openbox: a close request ends the show with status 0 (got $status)" test "$status" -eq 0
}

without_window_manager() {
  mkdir "$work/tmp"
  start_show -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" ||
    { wait_exit "$pid" 0; fail "no WM: no window appeared (show status $status)"; return; }
  sleep_until $((splash_at + 300))
  check "no WM: webSplash fills the screen" fills_screen "$w"
  check "no WM: webSplash has the keyboard focus" has_focus "$w"
  press_space $((splash_at + 1500))
  local splash=$w
  next_screen $((splash_at + 8000))
  check "no WM: Space on Pause keeps webSplash up past 3 s (hand-over $((w_at - splash_at)) ms after it showed)" \
    test "$w" != "$splash" -a $((w_at - splash_at)) -ge 3800
  sleep_until $((w_at + 1000))
  check "no WM: webDept fills the screen" fills_screen "$w"
  check "no WM: webDept has the keyboard focus" has_focus "$w"
  wait_exit "$pid" 20000
  check "no WM: the show ends by itself with status 0 (got $status)" test "$status" -eq 0
  check "no WM, no XDG_RUNTIME_DIR: nothing on standard error ($(head -c 300 "$work/stderr"))" \
    test ! -s "$work/stderr"
  check "no WM, no XDG_RUNTIME_DIR: nothing left in the temporary folder ($(ls "$work/tmp"))" \
    test -z "$(ls -A "$work/tmp")"
}

start_x --wm openbox
with_window_manager
stop_x

start_x --wm none
without_window_manager
stop_x

summary "x11 windows"
