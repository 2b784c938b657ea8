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
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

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

  sleep_until 1.5
  xdotool key space
  sleep_until 3.8
  check "openbox: Space on Pause keeps webSplash up past 3 s" test "$(visible_window)" == "$w"
  sleep_until 5.3
  check "openbox: webSplash hands over 3 s after Space" test "$(visible_window)" != "$w"
  sleep_until 6.0
  local dept; dept=$(visible_window)
  check "openbox: webDept has no task-bar entry" skips_taskbar "$dept"
  check "openbox: webDept fills the screen" fills_screen "$dept"
  sleep_until 11.5  # webMcLy: 10.5 to 13.5 s
  local mcly; mcly=$(visible_window)
  check "openbox: webMcLy has a task-bar entry" bash -c "! xprop -id $mcly _NET_WM_STATE | grep -q SKIP_TASKBAR"
  check "openbox: webMcLy has the keyboard focus" has_focus "$mcly"
  xdotool key alt+F4
  wait_exit "$pid" 2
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
