#!/usr/bin/env bash
# Runs a command inside a fresh Xvfb server, with openbox unless
# XSESSION_WM=none; DISPLAY (and XSESSION_SERVER_PID, the server's pid) are
# set for the command. Cleans up after itself.
#   tools/xsession.sh [--size WxH] COMMAND [ARGS...]
set -euo pipefail
size=1024x768
if [[ "${1:-}" == --size ]]; then size=$2; shift 2; fi

displayfd=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$displayfd" 2>/dev/null &
xvfb=$!
wm=
cleanup() {
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$displayfd"
}
trap cleanup EXIT

for _ in $(seq 100); do
  [[ -s "$displayfd" ]] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$displayfd")"
export XSESSION_SERVER_PID=$xvfb
# A real display: whatever platform the caller forced does not apply here.
unset QT_QPA_PLATFORM
if [[ "${XSESSION_WM:-openbox}" == openbox ]]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi
set +e
"$@"
status=$?
exit $status
