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
has_focus() {
  local focused; focused=$(xdotool getwindowfocus 2>/dev/null)
  [[ "$focused" == "$1" ]]
}
# Starts the show in the samples folder, its environment changed as env
# would with ARGs, and waits up to 10 s, a bound for a loaded machine, for
# its first window; sets $pid and $w, and the clock's zero at the moment the
# window was seen: the start itself may take a second or more when the
# machine is busy. Its standard error goes to $work/stderr.
start_show() { # [ARG...]
  cd "$samples" || exit 1
  clock_start
  env "$@" "$show" 2>"$work/stderr" &
  pid=$!
  while (($(now) < 10000)); do
    w=$(screen_window)
    [[ -n "$w" ]] && { clock_start; return 0; }
    sleep_ms 50
  done
  return 1
}

with_window_manager() {
  start_show || { wait_exit "$pid" 0; fail "openbox: no window appeared (show status $status)"; return; }
  sleep_ms 300
  check "openbox: webSplash fills the screen" fills_screen "$w"
  check "openbox: webSplash has no task-bar entry" skips_taskbar "$w"
  check "openbox: webSplash is active" test "$(xdotool getactivewindow)" == "$w"
  check "openbox: webSplash has the keyboard focus" has_focus "$w"
  check "openbox: webSplash has an empty title" has_empty_title "$w"

  sleep_until 1500
  xdotool key space
  sleep_until 3800
  check "openbox: Space on Pause keeps webSplash up past 3 s" test "$(screen_window)" == "$w"
  sleep_until 5300
  check "openbox: webSplash hands over 3 s after Space" test "$(screen_window)" != "$w"
  # After the Space press each screen is up 3 s (webActLog 2 s) from 4.5 s
  # on; each is looked at well inside its time.
  local screens=(
    "6000 webDept skips"
    "9000 webUTIL skips"
    "11500 webMcLy has"
    "14500 webHistoryPg has"
    "17000 webActLog has"
  )
  local row at name entry
  for row in "${screens[@]}"; do
    read -r at name entry <<<"$row"
    sleep_until "$at"
    w=$(screen_window)
    check "openbox: $name fills the screen" fills_screen "$w"
    if [[ $entry == skips ]]; then
      check "openbox: $name has no task-bar entry" skips_taskbar "$w"
    else
      check "openbox: $name has a task-bar entry" has_taskbar_entry "$w"
    fi
    check "openbox: $name has an empty title" has_empty_title "$w"
    # The screen before stays up until this one is drawn; then it goes
    # without taking the activation back.
    check "openbox: $name is active" test "$(xdotool getactivewindow)" == "$w"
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
  sleep_ms 300
  check "no WM: webSplash fills the screen" fills_screen "$w"
  check "no WM: webSplash has the keyboard focus" has_focus "$w"
  sleep_until 1500
  xdotool key space
  sleep_until 3800
  check "no WM: Space on Pause keeps webSplash up past 3 s" test "$(screen_window)" == "$w"
  sleep_until 6000
  check "no WM: webDept fills the screen" fills_screen "$(screen_window)"
  check "no WM: webDept has the keyboard focus" has_focus "$(screen_window)"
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
