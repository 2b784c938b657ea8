#!/usr/bin/env bash
# The show's real program under Xvfb and openbox when things go wrong: every
# kind of bad picture file, a file that goes away after its first read, Pause
# pressed again and again, close requests, termination signals and the X
# server going away.
#   faults.sh SHOW_BINARY SAMPLES_DIR ELEMENTRECTS_BINARY [TESTTIMING_BINARY [GROUP...]]
# Cases that only have to reach a later screen, and check no time, run the
# test build of the program (TESTTIMING_BINARY, default the show itself) at
# half its page times; every case that checks a time runs the show in real
# time. GROUPs (default all) run some groups only, and --skip GROUP... all
# but those, so that ctest can run them side by side.
set -uo pipefail
show=$(realpath "$1")
samples=$(realpath "$2")
elementrects=$(realpath "$3")
quick_show=$(realpath "${4:-$1}")
shift $(($# < 4 ? $# : 4))
source "$(dirname "$0")/../../tools/lib.sh"
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

# Image1 blinks on webDept; the screen fills the display (start_x's default
# 1024 x 768) from its top left.
image1=$(element_rect "$elementrects" "$samples" webDept Image1 1024x768) || { fail "where is Image1"; summary; exit; }
read -r x y w h <<<"$image1"
image1_centre=$((x + w / 2))+$((y + h / 2))

# Waits for the COUNTth screen of the show that start_show started, counting
# from what $screens_seen already holds; sets $screen and $screen_at, the
# stamp of its map event.
screens_seen=0
follow_screens() { # count, deadline (ms)
  while ((screens_seen < $1)); do
    next_event '^map screen ' "$2" "$pid" || return 1
    screens_seen=$((screens_seen + 1))
  done
  screen=$(window_id "${ev_fields[3]}")
  screen_at=$ev_at
}
# Show processes still running on this display.
shows_left() {
  local p
  # pgrep -x matches the process name, which the kernel cuts at 15 bytes.
  for p in $(pgrep -x "$(basename "$program" | cut -c1-15)"); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" && echo "$p"
  done
}
peak_rss_mb() { awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$pid/status" 2>/dev/null; }

# The program start_show runs: the show in real time, or the test build at
# half time, where a page of 3 s lasts page_time 3000 = 1500 ms.
program=$show
real_time() { program=$show; unset QUORVANE_TEST_TIMER_PERCENT; }
half_time() { program=$quick_show; export QUORVANE_TEST_TIMER_PERCENT=50; }
page_time() { echo $(($1 * ${QUORVANE_TEST_TIMER_PERCENT:-100} / 100)); }

# Starts the show in DIR with the clock's zero at the start; sets $pid.
# Only the events from then on count.
start_show() { # directory to run in
  cd "$1" || exit 1
  screens_seen=0
  events_mark
  clock_start
  "$program" 2>"$work/stderr" &
  pid=$!
}
stderr_has() { grep -qxF "$1" "$work/stderr"; }
copy_of_samples() {
  local dir; dir=$(mktemp -d "$work/samples.XXXXXX")
  cp "$samples"/* "$dir/"
  echo "$dir"
}

# Little-endian integers, and writing them into a file in place.
le() { # value, bytes
  local i
  for ((i = 0; i < $2; i++)); do printf "\\x$(printf %02x $(($1 >> 8 * i & 255)))"; done
}
poke() { le "$3" "$4" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; } # file, offset, value, bytes

# utilr.ico and compressor.ico are one-image icons: a 6-byte header, one
# 16-byte entry (its byte count at 14), then the image at 22; utilr.ico's is
# a bitmap (width at 22+4), compressor.ico's a PNG (IHDR ends at 22+33).
make_bad_file() { # case, file
  local icon=$samples/utilr.ico
  rm -f "$2"
  case "$1" in
    missing) ;;
    directory) mkdir "$2" ;;
    fifo) mkfifo "$2" ;;
    "link to /dev/zero") ln -s /dev/zero "$2" ;;
    empty) : >"$2" ;;
    text) printf '[screen]\nback=gena.ico\n' >"$2" ;;
    "icon cut short") head -c 3000 "$icon" >"$2" ;;
    "bmp declaring 50000x50000")
      { printf BM; le 70 4; le 0 4; le 54 4; le 40 4; le 50000 4; le 50000 4; le 1 2; le 24 2
        le 0 4; le 16 4; le 2835 4; le 2835 4; le 0 4; le 0 4; head -c 16 /dev/zero; } >"$2" ;;
    "icon bitmap 100000 wide") cp "$icon" "$2"; poke "$2" 26 100000 4 ;;
    "icon entry of 4 GiB") cp "$icon" "$2"; poke "$2" 14 $((0xffffffff)) 4 ;;
    "icon claiming 65535 images") cp "$icon" "$2"; poke "$2" 4 65535 2 ;;
    "corrupt png image in icon")
      cp "$samples/compressor.ico" "$2"
      head -c 64 /dev/zero | tr '\0' '\252' | dd of="$2" bs=1 seek=$((22 + 33)) conv=notrunc status=none ;;
    *) echo "no such case: $1" >&2; exit 2 ;;
  esac
}

# Checks the box is up and alone, then closes it; expects status 1.
box_then_close() { # label
  local label=$1
  sleep_ms 500
  check "$label: the box stays up until closed, no screen behind it" \
    test -n "$(error_box)" -a -z "$(screen_window)" -a -d "/proc/$pid"
  local rss; rss=$(peak_rss_mb)
  check "$label: memory stays bounded (peak ${rss:-?} MB)" test "${rss:-9999}" -lt 400
  close_error_box "$box"
  wait_exit "$pid" 2000
  check "$label: closing the box ends the show with status 1 (got $status)" test "$status" -eq 1
}

bad_files() {
  local cases=(
    "missing|file not found"
    "directory|file cannot be read (it is a folder)"
    "fifo|file cannot be read (it is not an ordinary file)"
    "link to /dev/zero|file cannot be read (it is not an ordinary file)"
    "empty|not a valid picture"
    "text|not a valid picture"
    "icon cut short|not a valid picture"
    "bmp declaring 50000x50000|too large (the picture is over 2048 pixels wide or high)"
    "icon bitmap 100000 wide|not a valid picture"
    "icon entry of 4 GiB|not a valid picture"
    "icon claiming 65535 images|not a valid picture"
    "corrupt png image in icon|not a valid picture"
  )
  local i
  for i in "${!cases[@]}"; do
    local name=${cases[$i]%%|*} reason=${cases[$i]#*|}
    # The first case in real time, the others at half time.
    if ((i == 0)); then real_time; else half_time; fi
    local dir; dir=$(copy_of_samples)
    make_bad_file "$name" "$dir/utilr.ico"
    start_show "$dir"
    if ! follow_screens 1 10000; then
      fail "$name: webSplash did not show"; show_events; wait_exit "$pid" 0; continue
    fi
    if ! wait_for_error_box "$pid" $((screen_at + 6000 - $(now))); then
      fail "$name: no error box ($(tail -n3 "$work/stderr"))"; show_events; wait_exit "$pid" 0; continue
    fi
    # Loaded at webSplash's hand-over, its page time after it showed; at most
    # a second late. (At half time webUTIL's load would come 3 s after.)
    local splash; splash=$(page_time 3000)
    between $((box_at - screen_at)) $((splash - 500)) $((splash + 1000)) || show_events
    check "$name: the box comes at webDept's load ($((box_at - screen_at)) ms after webSplash)" \
      between $((box_at - screen_at)) $((splash - 500)) $((splash + 1000))
    check "$name: stderr says $reason" \
      stderr_has "quorvane-show: Cannot load picture \"utilr.ico\": $reason; working directory: $(pwd -P)"
    check "$name: stderr has no other report" test "$(grep -c 'Cannot load' "$work/stderr")" -eq 1
    box_then_close "$name"
  done
}

# webMcLy reads compressor.ico, then webHistoryPg reads it again.
file_removed_later() {
  real_time
  local dir; dir=$(copy_of_samples)
  start_show "$dir"
  if ! follow_screens 4 20000; then
    fail "removed later: webMcLy did not show ($screens_seen screens)"; show_events; wait_exit "$pid" 0; return
  fi
  local mcly_at=$screen_at
  sleep_until $((mcly_at + 1000))
  rm "$dir/compressor.ico"
  if ! wait_for_error_box "$pid" $((mcly_at + 6000 - $(now))); then
    fail "removed later: no error box ($(tail -n3 "$work/stderr"))"; show_events; wait_exit "$pid" 0; return
  fi
  check "removed later: the box comes at webHistoryPg's load ($((box_at - mcly_at)) ms after webMcLy)" \
    between $((box_at - mcly_at)) 2300 4000
  check "removed later: stderr names compressor.ico, not found" \
    stderr_has "quorvane-show: Cannot load picture \"compressor.ico\": file not found; working directory: $dir"
  box_then_close "removed later"
}

# Space's key code on Xvfb (its evdev keymap), as the watcher reports presses.
space=65

# A hundred presses of Space on webDept's Pause, 50 ms apart. The watcher
# looks at Image1's centre every 10 ms (red while shown, the white
# background while not), and the presses, the screens and the colours are
# all taken from its events.
pause_hammered() {
  real_time
  watch_display --pixel "${image1_centre/+/,}"
  start_show "$samples"
  if ! follow_screens 2 10000; then fail "hammer: webDept did not show"; wait_exit "$pid" 0; return; fi
  local dept=$screen dept_at=$screen_at
  sleep_until $((dept_at + 500))
  xdotool key --repeat 100 --delay 50 space
  # Every press as the server delivered it, the first and the last.
  local presses=0 first_press= last_press=0 first_index=0 last_index=0
  while next_event "^key press $space " $(($(now) + 5000)) "$pid"; do
    ((presses)) || { first_press=$ev_at; first_index=$ev_index; }
    presses=$((presses + 1)) last_press=$ev_at last_index=$ev_index
    ((presses < 100)) || break
  done
  local elsewhere=0 red=0 white=0 changes=0 colour previous= i
  if ((presses)); then
    # From the first press to the last: no screen or box shown, webDept not
    # taken down; and each change of Image1's colour.
    elsewhere=$(count_events "$first_index" "$last_index" "^(map (screen|box) |unmap screen [0-9]+ $(printf 0x%x "$dept") )")
    for ((i = first_index; i <= last_index; i++)); do
      [[ "$(event_text "$i")" =~ ^pixel\ ([0-9A-F]{6})$ ]] || continue
      colour=${BASH_REMATCH[1]}
      case "$colour" in FF0000) red=$((red + 1)) ;; FFFFFF) white=$((white + 1)) ;; esac
      [[ -n "$previous" && "$colour" != "$previous" ]] && changes=$((changes + 1))
      previous=$colour
    done
  fi
  check "hammer: webDept stays up for 5 s of presses ($elsewhere screen changes in $presses presses over $((last_press - ${first_press:-0})) ms)" \
    test "$presses" -eq 100 -a "$elsewhere" -eq 0
  check "hammer: Image1 blinks on ($red red, $white white, $changes changes during the presses)" \
    test "$red" -gt 0 -a "$white" -gt 0 -a "$changes" -ge 3
  local after
  if next_event '^map (screen|box) ' $((last_press + 6000)) "$pid"; then
    after=$((ev_at - last_press))
  else
    after=$(($(now) - last_press))
  fi
  check "hammer: webDept hands over 3 s after the last press ($after ms)" between "$after" 2300 3700
  wait_exit "$pid" 20000
  check "hammer: the show then runs to its end with status 0 (got $status)" test "$status" -eq 0
}

close_requests() {
  half_time
  start_show "$samples"
  if follow_screens 1 10000; then
    sleep_until $((screen_at + 500))
    xdotool key alt+F4
    wait_exit "$pid" 1000
    check "close on webSplash: status 0 at once (got $status after $ended_after ms)" test "$status" -eq 0
  else
    fail "close on webSplash: webSplash did not show"; wait_exit "$pid" 0
  fi

  start_show "$samples"
  if follow_screens 6 25000; then
    sleep_until $((screen_at + 300))
    xdotool key alt+F4
    wait_exit "$pid" 1000
    check "close on webActLog: status 0 at once (got $status after $ended_after ms)" test "$status" -eq 0
  else
    fail "close on webActLog: webActLog did not show ($screens_seen screens)"; wait_exit "$pid" 0
  fi
}

# A JPEG of 8x8 pixels with two million empty comment markers after its
# start marker: 8 MiB that a decoder keeping every marker chews on for hours.
marker_flood() { # file
  local small; small=$(mktemp "$work/small.XXXXXX")
  convert -size 8x8 xc:gray "jpg:$small"
  { head -c 2 "$small"; perl -e 'print "\xff\xfe\x00\x02" x 2000000'; tail -c +3 "$small"; } >"$1"
  rm -f "$small"
}

signals() {
  local signal
  # The opening screen decodes every file ahead: a file that would take long
  # must not keep a signal from ending the show. In real time, so that the
  # signal surely comes while webSplash is up.
  real_time
  local flood_dir; flood_dir=$(copy_of_samples)
  marker_flood "$flood_dir/utilr.ico"
  start_show "$flood_dir"
  if follow_screens 1 10000; then
    sleep_until $((screen_at + 1000))
    kill -s TERM "$pid"
    wait_exit "$pid" 1000
    check "SIGTERM on webSplash with a marker flood in utilr.ico: status 0 at once (got $status after $ended_after ms)" \
      test "$status" -eq 0
  else
    fail "SIGTERM with a marker flood: webSplash did not show"; wait_exit "$pid" 0
  fi

  half_time
  for signal in TERM INT HUP; do
    start_show "$samples"
    if ! follow_screens 2 10000; then fail "SIG$signal: webDept did not show"; wait_exit "$pid" 0; continue; fi
    sleep_ms 300
    kill -s "$signal" "$pid"
    wait_exit "$pid" 1000
    check "SIG$signal on webDept: status 0 at once (got $status after $ended_after ms)" test "$status" -eq 0
    check "SIG$signal: no show process left" test -z "$(shows_left)"
  done

  # After a failure the status stays 1, however the program then ends.
  local dir; dir=$(copy_of_samples)
  rm "$dir/utilr.ico"
  for signal in TERM INT HUP; do
    start_show "$dir"
    if wait_for_error_box "$pid" 8000; then
      kill -s "$signal" "$pid"
      wait_exit "$pid" 1000
      check "SIG$signal with the error box up: status 1 at once (got $status after $ended_after ms)" \
        test "$status" -eq 1
    else
      fail "SIG$signal with the error box up: no box"; wait_exit "$pid" 0
    fi
  done
}

# Writing a message never ends the program, wherever standard error goes:
# the picture error's line, or anything Qt says (without XDG_RUNTIME_DIR it
# once warned at start-up, before any screen).
stderr_nowhere() {
  half_time
  local dir; dir=$(copy_of_samples)
  rm "$dir/utilr.ico"
  cd "$dir" || exit 1
  local how
  for how in "a pipe nobody reads" "closed"; do
    events_mark
    clock_start
    case "$how" in
      "a pipe nobody reads") env -u XDG_RUNTIME_DIR "$program" 2> >(true) & ;;
      closed) env -u XDG_RUNTIME_DIR "$program" 2>&- & ;;
    esac
    pid=$!
    if ! wait_for_error_box "$pid" 8000; then
      wait_exit "$pid" 0
      fail "stderr $how: no error box (status $status)"; continue
    fi
    close_error_box "$box"
    wait_exit "$pid" 2000
    check "stderr $how: the box comes up, closing it ends the show with status 1 (got $status)" \
      test "$status" -eq 1
  done
}

# Qt 6 cannot draw on a 256-colour display: one line says so, and no window opens.
eight_bit_display() {
  stop_x
  start_x --depth 8
  cd "$samples" || exit 1
  "$show" 2>"$work/stderr" &
  pid=$!
  wait_exit "$pid" 5000
  check "8-bit display: status 1 at once (got $status after $ended_after ms)" test "$status" -eq 1
  check "8-bit display: stderr has one line that says so ($(head -c 200 "$work/stderr"))" \
    test "$(cat "$work/stderr")" = \
    "quorvane-show: the display shows only 8-bit colour, and the show needs 16-bit colour or more."
}

server_killed() {
  half_time
  start_show "$samples"
  if ! follow_screens 2 10000; then fail "server killed: webDept did not show"; wait_exit "$pid" 0; return; fi
  sleep_ms 300
  kill "$x_server_pid"
  wait_exit "$pid" 1000
  check "server killed: the show ends within a second (status $status after $ended_after ms)" test "$status" -ne 124
}

groups=(bad_files file_removed_later pause_hammered close_requests signals stderr_nowhere eight_bit_display
  server_killed)
select_parts groups "$@"
# Each group in a fresh X session, so none inherits another's windows.
for group in "${groups[@]}"; do
  start_x --wm openbox
  "$group"
  stop_x
done
summary "x11 faults"
