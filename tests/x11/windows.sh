#!/usr/bin/env bash
# Real-window checks under Xvfb, which the offscreen platform cannot show:
# the window fills the screen with and without a window manager, the
# task-bar flag per screen, Pause has the keyboard focus and Space presses
# it, a close request ends the show with status 0.
#   windows.sh SHOW_BINARY PICTURES_DIR
set -uo pipefail
show=$1
pictures=$2
here=$(cd "$(dirname "$0")" && pwd)
tools=$(cd "$here/../../tools" && pwd)
source "$here/checks.sh"

visible_window() { xdotool search --onlyvisible --class quorvane-show 2>/dev/null | tail -n1; }
wait_for_window() {
  for _ in $(seq 100); do
    local w; w=$(visible_window)
    [[ -n "$w" ]] && { echo "$w"; return 0; }
    sleep 0.05
  done
  return 1
}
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
sleep_until() { # seconds since $start
  local delay; delay=$(echo "$1 - ($(date +%s.%N) - $start)" | bc -l)
  (($(echo "$delay > 0" | bc -l))) && sleep "$delay"
  return 0
}
wait_exit() { # pid, seconds
  for _ in $(seq $(($2 * 20))); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }
    sleep 0.05
  done
  kill -9 "$1" 2>/dev/null
  return 124
}

with_window_manager() {
  cd "$pictures"
  start=$(date +%s.%N)
  "$show" 2>/dev/null &
  local pid=$!
  local w; w=$(wait_for_window) || { fail "openbox: no window appeared"; kill "$pid"; return; }
  sleep 0.3
  check "openbox: webSplash fills the screen" fills_screen "$w"
  check "openbox: webSplash has no task-bar entry" skips_taskbar "$w"
  check "openbox: webSplash is active" test "$(xdotool getactivewindow)" == "$w"
  check "openbox: webSplash has the keyboard focus" has_focus "$w"
  check "openbox: webSplash has an empty title" has_empty_title "$w"

  sleep_until 1.5
  xdotool key space
  sleep_until 3.8
  check "openbox: Space on Pause keeps webSplash up past 3 s" test "$(visible_window)" == "$w"
  sleep_until 5.3
  check "openbox: webSplash hands over 3 s after Space" test "$(visible_window)" != "$w"
  # After the Space press each screen is up 3 s (webActLog 2 s) from 4.5 s
  # on; each is looked at well inside its time.
  local screens=(
    "6.0 webDept skips"
    "9.0 webUTIL skips"
    "11.5 webMcLy has"
    "14.5 webHistoryPg has"
    "17.0 webActLog has"
  )
  local row at name entry
  for row in "${screens[@]}"; do
    read -r at name entry <<<"$row"
    sleep_until "$at"
    w=$(visible_window)
    check "openbox: $name fills the screen" fills_screen "$w"
    if [[ $entry == skips ]]; then
      check "openbox: $name has no task-bar entry" skips_taskbar "$w"
    else
      check "openbox: $name has a task-bar entry" has_taskbar_entry "$w"
    fi
    check "openbox: $name has an empty title" has_empty_title "$w"
    check "openbox: $name has the keyboard focus" has_focus "$w"
  done
  xdotool key alt+F4
  wait_exit "$pid" 1
  check "openbox: a close request ends the show with status 0" test $? -eq 0
}

without_window_manager() {
  cd "$pictures"
  start=$(date +%s.%N)
  "$show" 2>/dev/null &
  local pid=$!
  local w; w=$(wait_for_window) || { fail "no WM: no window appeared"; kill "$pid"; return; }
  sleep 0.3
  check "no WM: webSplash fills the screen" fills_screen "$w"
  check "no WM: webSplash has the keyboard focus" has_focus "$w"
  sleep_until 1.5
  xdotool key space
  sleep_until 3.8
  check "no WM: Space on Pause keeps webSplash up past 3 s" test "$(visible_window)" == "$w"
  sleep_until 6.0
  check "no WM: webDept fills the screen" fills_screen "$(visible_window)"
  wait_exit "$pid" 20
  check "no WM: the show ends by itself with status 0" test $? -eq 0
}

case "${1:-}" in
  --inside)
    shift; show=$2; pictures=$3
    "$1"
    exit $((failures > 0))
    ;;
esac

bash "$tools/xsession.sh" "$0" --inside with_window_manager "$show" "$pictures" || failures=$((failures + 1))
XSESSION_WM=none bash "$tools/xsession.sh" "$0" --inside without_window_manager "$show" "$pictures" || failures=$((failures + 1))
echo "$failures failing session(s)"
exit $((failures > 0))
