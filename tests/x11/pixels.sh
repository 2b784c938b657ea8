#!/usr/bin/env bash
# Each screen as the running show presents it in a real window under Xvfb
# and openbox equals its offscreen render at the same window size, with the
# blinking areas painted out: the same closed line ends, crisp circles and
# text rows, and Pause with its focus look. On an 800 x 600 display that is
# the 1:1 layout (the pictures in docs/); on larger displays the layout is
# enlarged to the largest 4:3 area that fits, centred in plain black, and a
# one-pixel line stays solid black, a whole number of pixels thick.
#   pixels.sh SHOW_BINARY SAMPLES_DIR SNAPSHOT_BINARY ELEMENTRECTS_BINARY [SIZE... | --skip SIZE...]
# SIZEs (default all) check some display sizes only, --skip all but those, so
# that ctest can run them side by side.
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
# Display sizes: the layout's own, a common laptop and desktop one, and 5:4,
# where the margins are above and below.
sizes=(800x600 1920x1080 1280x1024)
shift 4
select_parts sizes "$@"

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

# The brightest channel value of the picture outside the rectangle: 0 when
# all of it is black.
brightest_outside() { # picture "x y w h"
  local x y w h
  read -r x y w h <<<"$2"
  convert "$1" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" -format '%[max]' info:
}

# Where the picture is not black, as "x y w h".
drawn_area() { # picture
  convert "$1" -bordercolor black -border 1 -format '%@' info: |
    awk -F'[x+]' '{ print $3 - 1, $4 - 1, $1, $2 }'
}

# Across the middle half of a horizontal line: prints "T G", the set of
# black pixel counts per column (one value T when the line is equally thick
# all along) and the number of pixels neither black nor white (G).
line_profile() { # picture "x y w h"
  local x y w h
  read -r x y w h <<<"$2"
  convert "$1" -crop "$((w / 2))x$((h + 8))+$((x + w / 4))+$((y - 4))" +repage txt:- |
    awk -F'[,: ]+' 'NR > 1 { if ($0 ~ /#000000/) black[$1]++; else if ($0 !~ /#FFFFFF/) grey++ }
      END { for (c in black) seen[black[c]] = 1; for (t in seen) list = list (list ? "," : "") t; print list, grey + 0 }'
}

check_size() { # WxH
  local size=$1
  blinking=()
  blinking_areas "$elementrects" "$samples" "$size" || { fail "$size: where the blinking elements are"; return; }
  (cd "$samples" && "$snapshot" --size "$size" "$work/render-$size" 2>/dev/null) ||
    { fail "$size: no offscreen renders"; return; }
  start_x --size "$size" || { fail "$size: Xvfb did not start"; return; }
  # Each screen is shot mid-way through its page time, counted from its own
  # map event (tools/capture-show.sh says why a screenshot is missing).
  (cd "$samples" && "$here/../../tools/capture-show.sh" "$show" "$work/shots-$size" >"$work/capture-$size.log" 2>&1)
  check "$size: the show runs to its end with status 0" test $? -eq 0
  stop_x

  local i file shot differing
  for i in "${!names[@]}"; do
    file=$((i + 1))-${names[$i]}.png
    shot=$work/shots-$size/$file
    if [[ ! -f "$shot" ]]; then
      fail "$size ${names[$i]}: no screenshot ($(grep -F "$((i + 1))-${names[$i]}" "$work/capture-$size.log"))"
      continue
    fi
    differing=$(pixels_differing "$shot" "$work/render-$size/$file" "${blinking[$((i + 1))]:-}")
    check "$size ${names[$i]}: as presented equals its offscreen render ($differing pixels differ)" \
      test "$differing" == 0
  done

  local stage drawn
  stage=$(stage_rect "$size")
  if [[ "$stage" != "0 0 ${size%x*} ${size#*x}" ]]; then
    # webSplash is white to its edges, so what is not black is the stage.
    shot=$work/shots-$size/1-webSplash.png
    drawn=$(drawn_area "$shot")
    check "$size: the layout fills $stage (x y w h; drawn: $drawn)" test "$drawn" == "$stage"
    for i in "${!names[@]}"; do
      shot=$work/shots-$size/$((i + 1))-${names[$i]}.png
      [[ -f "$shot" ]] || continue
      check "$size ${names[$i]}: plain black margins" test "$(brightest_outside "$shot" "$stage")" == 0
    done
  fi

  # Line1 on webDept: horizontal, one pixel wide at 1:1, on white.
  local line thickness profile
  line=$(element_rect "$elementrects" "$samples" webDept Line1 "$size") || { fail "$size: where is Line1"; return; }
  thickness=$(awk -v s="$(stage_rect "$size" | awk '{ print $3 / 800 }')" 'BEGIN { t = int(s + 0.5); print t < 1 ? 1 : t }')
  profile=$(line_profile "$work/shots-$size/2-webDept.png" "$line")
  check "$size: a one-pixel line is solid black, $thickness pixels thick all along (thickness, grey pixels: $profile)" \
    test "$profile" == "$thickness 0"
}

for size in "${sizes[@]}"; do
  check_size "$size"
done
summary "x11 pixels"
