#!/usr/bin/env bash
# Installs what is missing, builds, and runs the show from samples/.
# Without a display it runs inside Xvfb with openbox (XVFB_SIZE, default
# 800x600) and saves a PNG of each screen into show-capture/.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
bash tools/build.sh quorvane-show quorvane-xevents
root=$PWD
size=${XVFB_SIZE:-800x600}
cd samples
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running the show inside Xvfb ($size) with openbox."
  echo "A screenshot of each screen goes to show-capture/."
  rm -rf "$root/show-capture"
  status=0
  bash "$root/tools/xsession.sh" --size "$size" \
    bash "$root/tools/capture-show.sh" "$root/build/quorvane-show" "$root/show-capture" || status=$?
  echo "The show ended with status $status; screenshots: $(ls "$root/show-capture" | tr '\n' ' ')"
  exit $status
fi
exec "$root/build/quorvane-show"
