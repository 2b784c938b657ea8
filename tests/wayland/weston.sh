#!/usr/bin/env bash
# Real-window checks on Wayland, under weston's headless backend: the show
# opens six top-level windows one after another, each presented before the
# one before it closes, each asked to be maximised,
# with a blank title; each screen as weston presents it equals its offscreen
# render at the window's size, blinking areas aside, on an 800 x 600 output
# (the layout 1:1 from the top-left, its bottom rows under the panel) and on
# a 1920 x 1080 one (the layout enlarged to the whole height below the
# panel, nothing cut off); the show ends by itself with status 0; a
# missing picture file stops the show at the screen that reads it, with the
# error box up and nothing else. Then, with weston in a window on Xvfb for
# its keyboard: every screen gets the keyboard and equals its render with
# Pause in its focus look, Space presses Pause, Return closes the error box
# and the show ends with status 1.
#   weston.sh SHOW_BINARY SAMPLES_DIR SNAPSHOT_BINARY ELEMENTRECTS_BINARY [PART... | --skip PART...]
# PARTs (default all: 800x600 1920x1080 keyboard) run some parts only,
# --skip all but those, so that ctest can run them side by side.
set -uo pipefail
show=$(realpath "$1")
samples=$(realpath "$2")
snapshot=$(realpath "$3")
elementrects=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/lib.sh"
source "$here/lib.sh"

# Kept when a check fails: the screenshots, renders and protocol logs.
work=$(mktemp -d)
on_exit "if ((failures)); then echo \"Screenshots and logs kept in $work\"; else rm -rf '$work'; fi"
names=(webSplash webDept webUTIL webMcLy webHistoryPg webActLog)
output=800x600

# Offscreen renders of every screen in a window of WxH, in $work/render-WxH,
# and the areas that blink there; and where each screen's Pause button is:
# a window that never had the keyboard shows it without the focus look of
# the offscreen render.
declare -A pause=()
renders_at() { # WxH
  blinking=()
  blinking_areas "$elementrects" "$samples" "$1" || return 1
  local number rect
  for number in "${!names[@]}"; do
    rect=$(element_rect "$elementrects" "$samples" "${names[$number]}" Command1 "$1") || return 1
    pause[$((number + 1))]=${rect// /,}
  done
  [[ -d "$work/render-$1" ]] || (cd "$samples" && "$snapshot" --size "$1" "$work/render-$1" 2>/dev/null)
}

# The part of a screenshot that shows the window (weston puts a maximised
# window below its panel, at the bottom of the output, as wide as it), and
# the offscreen render at the window's size, each with the given areas
# painted out. Prints the number of pixels that differ.
pixels_differing() { # screenshot render window_size "x,y,w,h ..."
  local width=${3%x*} height=${3#*x} mask=() rect x y w h
  for rect in $4; do
    IFS=, read -r x y w h <<<"$rect"
    mask+=(-fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
  done
  convert "$1" -crop "${width}x$height+0+$((${output#*x} - height))" +repage "${mask[@]}" "$work/a.png" &&
    convert "$2" "${mask[@]}" "$work/b.png" &&
    compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1
}

# Runs the show in DIR; its standard error, where WAYLAND_DEBUG logs the
# protocol, goes to $work/NAME.protocol, which is followed as it is written
# (wayland_follow): every moment below is the log's own stamp of a message,
# however late the script reads it.
start_show() { # dir name
  cd "$1" || exit 1
  clock_start
  WAYLAND_DEBUG=client "$show" 2>"$work/$2.protocol" &
  pid=$!
  wayland_follow "$work/$2.protocol" "$pid"
}

# Waits up to 10 s (a bound for a loaded machine) for weston to present
# window N's first frame; sets $presented_at, its stamp.
wait_presented() { # n
  next_event "^presented $1\$" $(($(now) + 10000)) "$pid" || return 1
  presented_at=$ev_at
}

# Takes a screenshot of window N WAIT ms after its first frame was presented,
# to FILE. One asked for after window N + 1 had mapped its first frame is
# removed and said so; one whose window changed while the screenshooter ran
# is kept, and the comparison with the render tells what it caught.
shoot_window() { # n, wait (ms), file, label
  wait_presented "$1" || { fail "$4: not presented"; return 1; }
  sleep_until $((presented_at + $2))
  local from=$ev_index asked_at; asked_at=$(now)
  screenshot "$3" || { fail "$4: no screenshot"; return 1; }
  _events_pull 0.001
  if seek_event "$from" "^mapped $(($1 + 1))\$" && ((ev_at < asked_at)); then
    rm -f "$3"
    fail "$4: the screenshot was asked for after the next window's first frame ($((asked_at - presented_at)) ms after this one's)"
    return 1
  fi
}

whole_show() {
  start_show "$samples" "normal-$output"
  # Mid-way through each screen's page time (3 s, webActLog's 2 s), counted
  # from its own first frame.
  local waits=(1500 1500 1500 1500 1500 1000) i
  for i in "${!waits[@]}"; do
    shoot_window $((i + 1)) "${waits[$i]}" "$work/shot-$output-$((i + 1)).png" "$output ${names[$i]}"
  done
  wait_exit "$pid" 8000
  check "$output: the show ends by itself with status 0 (status $status)" test "$status" -eq 0
  # Its page timers, from the first window's creation to the last window's
  # end, by the log's stamps: a busy machine's slow start is not counted.
  local total=
  events_drain
  seek_event 0 '^created 1$' && total=$ev_at
  seek_event 0 '^destroyed 6$' && total=$((ev_at - total)) || total=
  check "$output: the show ends about 17 s after it started (${total:-?} ms from the first window to the last one's end)" \
    between "${total:-0}" 16800 20000

  local windows=$work/normal-$output.windows
  wayland_windows "$work/normal-$output.protocol" >"$windows"
  local count; count=$(grep -c '^window' "$windows")
  check "$output: six top-level windows ($count)" test "$count" -eq 6
  check_no_late_frames "$output: " "$windows"

  local n created mapped destroyed maximised size focused title previous_destroyed=0 shot
  while read -r _ n created mapped destroyed maximised size focused title; do
    local name="$output ${names[$((n - 1))]:-window $n}"
    check "$name: asked to be maximised before it is shown" test "$maximised" -eq 1
    check "$name: maximised to the output's width (${size})" test "${size%x*}" -eq "${output%x*}"
    check "$name: blank title (got $title)" test "$title" == '" "'
    # The screen before goes only once this one's first frame is presented.
    if ((n > 1)); then
      local presented; presented=$(awk -v n="$n" '$1 == "presented" && $2 == n {print $3}' "$windows")
      check "$name: its first frame presented (at ${presented:-never}) before the screen before it closed (at $previous_destroyed)" \
        awk -v p="${presented:--1}" -v m="$mapped" -v d="$previous_destroyed" 'BEGIN { exit !(m >= 0 && p >= m && p <= d) }'
    fi
    previous_destroyed=$destroyed
    shot=$work/shot-$output-$n.png
    ((${size#*x} > 0)) && [[ -f "$shot" ]] && check_presented "$output " "$n" "$shot" "$size" "$focused"
  done < <(grep '^window' "$windows")

  # Enlarged, the whole layout shows below the panel: its 600 rows fit the
  # window's height, none is cut off. webSplash is white to its edges.
  size=$(awk '$1 == "window" && $2 == 1 { print $7 }' "$windows")
  read -r x y w h < <(stage_rect "$size")
  if ((w > 800)); then
    local drawn
    drawn=$(convert "$work/shot-$output-1.png" -crop "${size}+0+$((${output#*x} - ${size#*x}))" +repage \
      -bordercolor black -border 1 -format '%@' info: | awk -F'[x+]' '{ print $3 - 1, $4 - 1, $1, $2 }')
    check "$output: the whole layout shows in the $size window at $x $y $w $h (drawn: $drawn)" \
      test "$drawn" == "$x $y $w $h" -a "$((y + h))" -le "${size#*x}"
  fi
}

# Screen N's screenshot against its offscreen render at the window's size,
# the blinking area painted out, and Pause too where the window never had
# the keyboard.
check_presented() { # label n screenshot window_size focused
  local name=${names[$(($2 - 1))]} masked differing
  renders_at "$4" || { fail "$1$name: no offscreen render at $4"; return; }
  masked=${blinking[$2]:-}
  (($5)) || masked+=" ${pause[$2]}"
  differing=$(pixels_differing "$3" "$work/render-$4/$2-$name.png" "$4" "$masked")
  check "$1$name: as presented equals its offscreen render ($differing pixels differ)" test "$differing" == 0
}

# A copy of the samples without compr.ico, webUTIL's first file.
missing_folder() {
  [[ -d "$work/missing" ]] && return
  mkdir -p "$work/missing"
  cp "$samples"/*.ico "$work/missing/"
  rm "$work/missing/compr.ico"
}

# compr.ico is webUTIL's first file: webSplash and webDept come and go, then
# the error box is the one window left.
missing_picture() {
  missing_folder
  start_show "$work/missing" missing
  local box_at= start_at=
  next_event '^created 1$' $(($(now) + 10000)) "$pid" && start_at=$ev_at
  next_event '^title [0-9]+ Quorvane$' $(($(now) + 12000)) "$pid" && box_at=$((ev_at - start_at))
  check "the error box opens after two screens of 3 s (at ${box_at:-never} ms after the first window)" \
    between "${box_at:-0}" 5800 9000
  # weston fades a closed window out over about a second.
  sleep_ms 1500
  screenshot "$work/box.png" || fail "no screenshot of the error box"
  check "the error names the missing file" grep -q '^quorvane-show: .*"compr.ico": file not found' "$work/missing.protocol"
  kill -TERM "$pid" 2>/dev/null
  wait_exit "$pid" 5000
  check "the show ends on SIGTERM while the box is up (status $status)" test "$status" != 124

  wayland_windows "$work/missing.protocol" >"$work/missing.windows"
  local summary
  summary=$(awk '$1 == "window" { print $2, $6, substr($0, index($0, "\"")) }' "$work/missing.windows" | tr '\n' ';')
  check "webSplash and webDept, maximised, then the error box ($summary)" \
    test "$summary" == '1 1 " ";2 1 " ";3 0 "Quorvane";'
  check "the error box opens after webDept has closed" \
    awk '$1 == "window" { t[$2] = $3; d[$2] = $5 } END { exit !(t[3] >= d[2] && d[2] > 0) }' "$work/missing.windows"
  # Against the bare desktop once the show has gone: the box, some 360 x 135
  # pixels, and nothing as big as a screen.
  screenshot "$work/desktop.png" || fail "no screenshot of the bare desktop"
  local drawn
  drawn=$(compare -metric AE "$work/box.png" "$work/desktop.png" null: 2>&1)
  check "the error box alone is drawn ($drawn pixels over the desktop)" between "${drawn%%.*}" 20000 100000
}

# A screen once hidden keeps its last frame until its window goes: nothing
# is drawn on it after the next screen's window is created (a frame Qt is
# still drawing on a window that goes can abort the program).
check_no_late_frames() { # label windows-file
  local late
  late=$(awk '$1 == "window" { created[$2] = $3 } $1 == "commit" { n++; window[n] = $2; at[n] = $3 }
    END { for (i = 1; i <= n; i++) if ((window[i] + 1) in created && at[i] > created[window[i] + 1]) count++
          print count + 0 }' "$2")
  check "$1no screen is drawn again once the next screen's window is there ($late frames)" test "$late" -eq 0
}

# weston's headless backend has no keyboard. In a window on Xvfb weston has
# one, which xdotool types on: Space on webSplash's Pause, Return on the
# error box.
keyboard() {
  # Over weston's window, so that it gets the keys, and on its panel, so that
  # the pointer is never drawn over a screen.
  DISPLAY=$xdisplay xdotool mousemove 400 5
  start_show "$samples" keyboard
  # Each screen with the keyboard, Pause in its focus look: webSplash before
  # the press, the others mid-way through their time after it, each counted
  # from its own first frame.
  shoot_window 1 1000 "$work/keyboard-1.png" "keyboard: webSplash"
  sleep_until $((presented_at + 1500))
  DISPLAY=$xdisplay xdotool key space
  local waits=(1500 1500 1500 1500 1000) i
  for i in "${!waits[@]}"; do
    shoot_window $((i + 2)) "${waits[$i]}" "$work/keyboard-$((i + 2)).png" "keyboard: ${names[$((i + 1))]}"
  done
  wait_exit "$pid" 25000
  check "keyboard: the show ends by itself with status 0 (status $status)" test "$status" -eq 0
  wayland_windows "$work/keyboard.protocol" >"$work/keyboard.windows"
  check_no_late_frames "keyboard: " "$work/keyboard.windows"
  local n size focused
  while read -r _ n _ _ _ _ size focused _; do
    [[ -f "$work/keyboard-$n.png" ]] && check_presented "keyboard: " "$n" "$work/keyboard-$n.png" "$size" "$focused"
  done < <(grep '^window' "$work/keyboard.windows")
  local unfocused
  unfocused=$(awk '$1 == "window" && $8 != 1 { print $2 }' "$work/keyboard.windows" | tr '\n' ' ')
  check "keyboard: six windows, each given the keyboard when shown (not: ${unfocused:-none})" \
    test "$(grep -c '^window .* 1 "' "$work/keyboard.windows")" -eq 6
  # Pause restarts webSplash's 3 s from the press.
  local up_after
  up_after=$(awk '$1 == "key" && $3 == 57 && $4 == 1 && !pressed { pressed = $2 }
                  $1 == "window" && $2 == 1 { closed = $5 }
                  END { printf "%d", pressed ? closed - pressed : -1 }' "$work/keyboard.windows")
  check "keyboard: Space presses Pause, webSplash closes 3 s later ($up_after ms)" between "$up_after" 2900 3600

  missing_folder
  start_show "$work/missing" keyboard-missing
  local focused= box=
  while next_event '^(title [0-9]+ Quorvane|focused [0-9]+)$' $(($(now) + 12000)) "$pid"; do
    [[ "${ev_fields[0]}" == title ]] && box=${ev_fields[1]}
    [[ -n "$box" && "$ev" == "focused $box" ]] && { focused=yes; break; }
  done
  check "keyboard: the error box has the keyboard" test -n "$focused"
  DISPLAY=$xdisplay xdotool key Return
  wait_exit "$pid" 5000
  check "keyboard: Return closes the error box and the show ends with status 1 (status $status)" test "$status" -eq 1
}

parts=(800x600 1920x1080 keyboard)
shift 4
select_parts parts "$@"

for part in "${parts[@]}"; do
  case "$part" in
    800x600 | 1920x1080)
      output=$part
      start_weston --size "$output" || { echo "FAIL: weston did not start at $output"; exit 1; }
      whole_show
      [[ "$output" == 800x600 ]] && missing_picture
      stop_weston
      ;;
    keyboard)
      output=800x600
      start_x --wm none --size 800x600 || { echo "FAIL: Xvfb did not start"; exit 1; }
      xdisplay=$DISPLAY
      start_weston --x11 || { echo "FAIL: weston did not start on Xvfb"; exit 1; }
      keyboard
      ;;
    *) echo "weston.sh: no part $part" >&2; exit 2 ;;
  esac
done
summary "wayland"
