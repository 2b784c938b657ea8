#!/usr/bin/env bash
# Runs a command inside a fresh Xvfb server, with openbox unless
# XSESSION_WM=none; DISPLAY is set for the command. Cleans up after itself.
#   tools/xsession.sh [--size WxH] COMMAND [ARGS...]
set -uo pipefail
source "$(dirname "$0")/lib.sh"
size=1024x768
if [[ "${1:-}" == --size ]]; then size=$2; shift 2; fi

start_x --size "$size" --wm "${XSESSION_WM:-openbox}" || exit 1
"$@"
status=$?
stop_x
exit $status
