#!/usr/bin/env bash
# The kiosk launcher as installed, beside the show: folders it must refuse,
# its unit and autostart entry, and under Xvfb with openbox the loop itself
# (run after run, stopped by a signal, stopped by a picture error).
#   kiosk.sh BUILD_DIR SAMPLES_DIR
set -uo pipefail
build=$(realpath "$1")
samples=$(realpath "$2")
source "$(dirname "$0")/../../tools/lib.sh"
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

pictures=(utilr.ico Etpnop.ico compr.ico gena.ico compressor.ico)

# The visible screens: show windows that are not the error box.
screen_windows() {
  xdotool search --onlyvisible --class quorvane-show 2>/dev/null | grep -vxF "$(error_box)"
}

# Starts the launcher in its own process group, with the clock's zero at the
# start; sets $pid. Its own group keeps SIGINT from being ignored in it (as it
# is in a script's background command) and tells which shows are its own.
# Only the events from then on count.
start_launcher() { # folder
  screens=()
  seen_at=()
  last_at=()
  pids=()
  events_mark
  clock_start
  set -m
  "$launcher" "$1" 2>"$work/stderr" &
  pid=$!
  set +m
}
# The launcher's processes still running, the show's included; after the
# check, whatever is left is killed.
left_running() { pgrep -g "$pid"; }
kill_leftovers() { kill -9 -- "-$pid" 2>/dev/null; return 0; }
# Waits until COUNT screens have shown since the launcher started, or until
# DEADLINE (ms), from the watcher's map events: each screen's window is a
# new one, even when the X server hands a new run the window ids of the run
# before. For the Nth screen it keeps the window in screens[N], the stamp of
# its map in seen_at[N], the moment it stopped being the newest screen (the
# next one's map, or its own unmap if that came first) in last_at[N], and
# the process that showed it in pids[N]. (For a moment at each hand-over two
# screens are up, the new one over the old: x11/seamless.sh checks what the
# display shows then.)
follow_screens() { # count, deadline
  local n
  while ((${#screens[@]} < $1)); do
    next_event '^(map|unmap) screen ' "$2" "$pid" || return 1
    n=${#screens[@]}
    if [[ "${ev_fields[0]}" == map ]]; then
      ((n)) && [[ -z "${last_at[n - 1]:-}" ]] && last_at[n - 1]=$ev_at
      screens+=("$(window_id "${ev_fields[3]}")")
      seen_at+=("$ev_at")
      pids+=("${ev_fields[4]}")
    elif ((n)) && [[ "$(window_id "${ev_fields[3]}")" == "${screens[n - 1]}" ]]; then
      last_at[n - 1]=$ev_at
    fi
  done
}
copy_of_samples() {
  local dir; dir=$(mktemp -d "$work/samples.XXXXXX")
  cp "$samples"/*.ico "$dir/"
  echo "$dir"
}

# Refused before anything starts: no display is given, so a show that did
# start would add its own complaint to stderr.
refused_folders() {
  local partial; partial=$(copy_of_samples); rm "$partial/gena.ico"
  local empty; empty=$(mktemp -d "$work/empty.XXXXXX")
  local dir_not_file; dir_not_file=$(copy_of_samples); rm "$dir_not_file/utilr.ico"; mkdir "$dir_not_file/utilr.ico"
  local alone; alone=$(mktemp -d "$work/alone.XXXXXX"); cp "$launcher" "$alone/"
  local cases=(
    "no such folder|$launcher|$work/nowhere|quorvane-show-kiosk: $work/nowhere: no such folder"
    "a file for a folder|$launcher|$samples/utilr.ico|quorvane-show-kiosk: $samples/utilr.ico: no such folder"
    "one picture missing|$launcher|$partial|quorvane-show-kiosk: $partial does not hold the show's picture files; missing: gena.ico"
    "no pictures|$launcher|$empty|quorvane-show-kiosk: $empty does not hold the show's picture files; missing: ${pictures[*]}"
    "a folder named like a picture|$launcher|$dir_not_file|quorvane-show-kiosk: $dir_not_file does not hold the show's picture files; missing: utilr.ico"
    "no show beside the launcher|$alone/quorvane-show-kiosk|$samples|quorvane-show-kiosk: $alone/quorvane-show: no such program"
  )
  local row name program folder expected
  for row in "${cases[@]}"; do
    IFS='|' read -r name program folder expected <<<"$row"
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$folder" 2>"$work/stderr"
    status=$?
    check "refused, $name: status 2 (got $status)" test "$status" -eq 2
    check "refused, $name: says so and nothing else ($(head -c 200 "$work/stderr"))" \
      test "$(cat "$work/stderr")" == "$expected"
  done

  env -u DISPLAY -u WAYLAND_DISPLAY "$launcher" "$samples" "$samples" 2>"$work/stderr"
  status=$?
  check "refused, two arguments: status 2 with its usage (got $status)" \
    test "$status" -eq 2 -a "$(cat "$work/stderr")" == "quorvane-show-kiosk: usage: quorvane-show-kiosk [FOLDER]"

  # Without an argument it runs in the installed samples folder: refused
  # where that is missing here, else the show starts there and ends at once
  # for want of a display.
  local installed=/usr/share/quorvane-show/samples
  env -u DISPLAY -u WAYLAND_DISPLAY "$launcher" 2>"$work/stderr"
  check "no argument: the installed samples folder ($(tail -n1 "$work/stderr"))" \
    grep -q "^quorvane-show-kiosk: .*$installed[:; ]" <(tail -n1 "$work/stderr")
}

installed_files() {
  local unit=$root/usr/lib/systemd/user/quorvane-show-kiosk.service
  local entry=$root/etc/xdg/autostart/quorvane-show-kiosk.desktop
  check "autostart entry validates" desktop-file-validate "$entry"
  check "autostart entry is off until a user turns it on" grep -qx 'Hidden=true' "$entry"
  if ! command -v systemd-analyze >/dev/null; then
    echo "SKIP: systemd-analyze verify (systemd is not installed)"
    return
  fi
  # verify wants ExecStart's program and the Documentation= page where the
  # unit says they are: look for them inside the install root. It warns about
  # unknown keys and bad values but passes all the same, so any output fails.
  local verified=$work/verify/quorvane-show-kiosk.service
  mkdir -p "$work/verify" "$work/runtime"
  chmod 700 "$work/runtime"
  sed "s|^ExecStart=|ExecStart=$root|" "$unit" >"$verified"
  XDG_RUNTIME_DIR=$work/runtime MANPATH=$root/usr/share/man \
    systemd-analyze verify --user "$verified" >"$work/verify.log" 2>&1
  check "user unit passes systemd-analyze verify ($(tr '\n' ' ' <"$work/verify.log"))" \
    test "$?" -eq 0 -a ! -s "$work/verify.log"
}

# Two whole runs and the start of a third, then SIGTERM to the launcher.
runs_and_sigterm() {
  start_launcher "$samples"
  if ! follow_screens 13 60000; then
    fail "runs: ${#screens[@]} screens in 60 s, not 13"; wait_exit "$pid" 0; kill_leftovers; return
  fi
  # The rounds run in the launcher's own process, which became the show.
  local processes; processes=$(printf '%s\n' "${pids[@]}" | sort -u | tr '\n' ' ')
  check "runs: all 13 screens come from the launcher's process (${processes% })" test "${processes% }" == "$pid"
  local startup=${seen_at[0]}
  local gap1=$((seen_at[6] - last_at[5])) gap2=$((seen_at[12] - last_at[11]))
  echo "runs: start-up $startup ms; between runs $gap1 ms and $gap2 ms"
  # From the server's own events (bench/xwatch times the same gap). The
  # bound allows for a loaded machine and still catches a pause of a few
  # seconds between runs.
  check "runs: the next run follows at once (gaps $gap1, $gap2 ms; start-up $startup ms)" \
    test "$gap1" -le $((2 * startup + 1500)) -a "$gap2" -le $((2 * startup + 1500))

  sleep_ms 300
  kill -TERM "$pid"
  wait_exit "$pid" 1000
  check "runs: SIGTERM ends the launcher with status 0 at once (got $status after $ended_after ms)" \
    test "$status" -eq 0
  check "runs: nothing left running" test -z "$(left_running)"
  kill_leftovers
  sleep_ms 1000
  check "runs: no screen after the stop" test -z "$(screen_windows)"
}

# Each signal, while the first run's first screen is up.
other_signals() {
  local signal
  for signal in TERM INT HUP; do
    start_launcher "$samples"
    if ! follow_screens 1 10000; then fail "SIG$signal: no screen"; wait_exit "$pid" 0; kill_leftovers; continue; fi
    sleep_ms 300
    kill -s "$signal" "$pid"
    wait_exit "$pid" 1000
    check "SIG$signal: the launcher ends with status 0 at once (got $status after $ended_after ms)" \
      test "$status" -eq 0
    check "SIG$signal: nothing left running" test -z "$(left_running)"
    kill_leftovers
  done
}

says_why() { # the launcher's last line
  grep -q 'Cannot load picture "utilr.ico"' "$work/stderr" && test "$(tail -n1 "$work/stderr")" == "$1"
}
# A picture file that fails while a run loads it: the error box, and once it
# is closed, or whatever ends the launcher while it is up, the loop stops
# with the show's status 1: under systemd a failure never reads as a clean
# stop.
picture_errors() {
  local how
  for how in "removed after the start" "not a picture" "SIGTERM with the box up" "SIGINT with the box up" \
    "SIGHUP with the box up"; do
    local dir; dir=$(copy_of_samples)
    [[ "$how" == "not a picture" ]] && : >"$dir/utilr.ico"
    start_launcher "$dir"
    if ! follow_screens 1 10000; then fail "$how: no screen"; wait_exit "$pid" 0; kill_leftovers; continue; fi
    [[ "$how" == "not a picture" ]] || rm "$dir/utilr.ico"
    if ! wait_for_error_box "$pid" 8000; then fail "$how: no error box ($(tail -n2 "$work/stderr"))"; wait_exit "$pid" 0; kill_leftovers; continue; fi
    if [[ "$how" == SIG*" with the box up" ]]; then
      kill -s "${how%% *}" "$pid"
      wait_exit "$pid" 1000
      check "$how: the launcher ends with status 1 at once (got $status after $ended_after ms)" \
        test "$status" -eq 1
    else
      sleep_ms 500
      check "$how: the box waits to be closed" test -n "$(error_box)" -a -d "/proc/$pid"
      close_error_box "$box"
      wait_exit "$pid" 2000
      check "$how: closing the box ends the launcher with status 1 (got $status)" test "$status" -eq 1
      check "$how: stderr says why and that the loop stopped ($(tail -n1 "$work/stderr"))" \
        says_why "quorvane-show-kiosk: the show stopped with status 1 in $(realpath "$dir"); not starting it again"
    fi
    check "$how: nothing left running, no screen up" test -z "$(left_running)$(screen_windows)"
    kill_leftovers
  done
}

root=$work/root
# Installed as the package lays it out (the component that cpack installs,
# which leaves the manifest of `cmake --install build` alone).
DESTDIR=$root cmake --install "$build" --prefix /usr --component show >/dev/null || fail "cmake --install"
launcher=$root/usr/bin/quorvane-show-kiosk

refused_folders
installed_files
# Each group in a fresh X session, so none inherits another's windows.
for group in runs_and_sigterm other_signals picture_errors; do
  start_x --wm openbox
  "$group"
  stop_x
done
summary kiosk
