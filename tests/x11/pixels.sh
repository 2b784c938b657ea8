#!/usr/bin/env bash
# Each screen as the running show presents it in a real window under Xvfb
# and openbox equals its offscreen render, the pictures in docs/, with the
# blinking areas painted out: the same closed line ends, crisp circles and
# text rows, and Pause with its focus look.
#   pixels.sh SHOW_BINARY SAMPLES_DIR SNAPSHOT_BINARY ELEMENTRECTS_BINARY
set -uo pipefail
show=$(realpath "$1")
samples=$(realpath "$2")
snapshot=$(realpath "$3")
elementrects=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/lib.sh"

work=$(mktemp -d)
on_exit "if ((failures)); then echo \"Screenshots and renders kept in $work\"; else rm -rf '$work'; fi"
names=(webSplash webDept webUTIL webMcLy webHistoryPg webActLog)
blinking_areas "$elementrects" "$samples" || { fail "where the blinking elements are"; summary; exit; }

# Prints how many pixels of the two pictures differ outside the area.
pixels_differing() { # screenshot render "x,y,w,h" or ""
  local mask=() x y w h
  if [[ -n "$3" ]]; then
    IFS=, read -r x y w h <<<"$3"
    mask=(-fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
  fi
  convert "$1" "${mask[@]}" "$work/a.png" &&
    convert "$2" "${mask[@]}" "$work/b.png" &&
    compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1
}

(cd "$samples" && "$snapshot" "$work/render" 2>/dev/null) || { fail "no offscreen renders"; summary; exit; }
start_x --size 800x600 || { fail "Xvfb did not start"; summary; exit; }
(cd "$samples" && "$here/../../tools/capture-show.sh" "$show" "$work/shots" >/dev/null 2>&1)
check "the show runs to its end with status 0" test $? -eq 0

for i in "${!names[@]}"; do
  file=$((i + 1))-${names[$i]}.png
  if [[ ! -f "$work/shots/$file" ]]; then
    fail "${names[$i]}: no screenshot"
    continue
  fi
  differing=$(pixels_differing "$work/shots/$file" "$work/render/$file" "${blinking[$((i + 1))]:-}")
  check "${names[$i]}: as presented equals its offscreen render ($differing pixels differ)" test "$differing" == 0
done
summary "x11 pixels"
