#!/usr/bin/env bash
# Regenerates every picture of the show from its drawing code in
# assets/picturegen/: the built-in ones under assets/ and the sample .ico
# files under samples/. Safe to run again: unchanged files are not touched.
#
#   tools/make-pictures.sh            # build dir: ./build-picturegen
#   PICTUREGEN_BUILD_DIR=/tmp/pg tools/make-pictures.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PICTUREGEN_BUILD_DIR:-$root/build-picturegen}"

cmake -G Ninja -S "$root/assets/picturegen" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/picturegen" "$root/assets" "$root/samples"
