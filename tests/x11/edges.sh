#!/usr/bin/env bash
# The real program under Xvfb and openbox at the edges of its process:
# standard error a full pipe that nobody reads, the runtime folder it makes
# (no XDG_RUNTIME_DIR) gone however it ends, and a working directory whose
# name the locale cannot show.
#   edges.sh TESTTIMING_BINARY SAMPLES_DIR [GROUP...]
# Nothing here checks a time: the test build of the program runs at a fifth
# of its page times.
set -uo pipefail
program=$(realpath "$1")
samples=$(realpath "$2")
shift 2
source "$(dirname "$0")/../../tools/lib.sh"
work=$(realpath "$(mktemp -d)")
on_exit 'rm -rf "$work"'
export QUORVANE_TEST_TIMER_PERCENT=20

# A copy of the samples without utilr.ico, which webDept's load then reports.
folder_missing_a_picture() { # path
  mkdir -p "$1" && cp "$samples"/* "$1/" && rm "$1/utilr.ico"
}

# The error line blocks in write when standard error is a pipe that is
# full; it must not keep the box from the user.
full_stderr_pipe() {
  local dir=$work/full-pipe
  folder_missing_a_picture "$dir"
  mkfifo "$work/pipe"
  local hold
  exec {hold}<>"$work/pipe" # open for as long as the case runs, never read
  perl -MFcntl -e 'sysopen(my $pipe, $ARGV[0], O_WRONLY | O_NONBLOCK) or die "$!";
    1 while defined syswrite($pipe, "x" x 4096)' "$work/pipe"
  (cd "$dir" && exec "$program" 2>"$work/pipe" {hold}>&-) &
  pid=$!
  if wait_for_error_box "$pid" 15000; then
    close_error_box "$box"
    wait_exit "$pid" 2000
    check "full stderr pipe: the box comes up, closing it ends the show with status 1 (got $status)" \
      test "$status" -eq 1
  else
    wait_exit "$pid" 0
    fail "full stderr pipe: no error box (status $status)"
  fi
  exec {hold}>&-
}

# The folder Qt gets as XDG_RUNTIME_DIR when the session gives none goes
# with the program: at its end, after a signal, and when the X server goes
# away (Qt then calls exit()). The watchdog's own exit is in tst_termination.
runtime_folder_in() { compgen -G "$1/quorvane-show-*" >/dev/null; }
runtime_folder_removed() {
  local how
  for how in "run to its end" "SIGTERM" "display lost"; do
    [[ -n "$x_server_pid" ]] || start_x --wm openbox
    local tmp=$work/tmp-${how// /-}
    mkdir -p "$tmp"
    events_mark
    (cd "$samples" && exec env -u XDG_RUNTIME_DIR TMPDIR="$tmp" "$program" 2>"$work/stderr") &
    pid=$!
    if ! next_event '^map screen ' $(($(now) + 15000)) "$pid"; then
      fail "$how: the show did not show its first screen"
      kill -KILL "$pid" 2>/dev/null
      wait_exit "$pid" 2000
      continue
    fi
    check "$how: the show makes its runtime folder in TMPDIR" runtime_folder_in "$tmp"
    case "$how" in
      "run to its end") wait_exit "$pid" 30000; expected=0 ;;
      SIGTERM) kill -TERM "$pid"; wait_exit "$pid" 2000; expected=0 ;;
      "display lost") kill "$x_server_pid"; wait_exit "$pid" 2000; expected=1; stop_x ;;
    esac
    check "$how: status $expected (got $status)" test "$status" -eq "$expected"
    check "$how: no runtime folder left ($(ls -A "$tmp"))" test -z "$(ls -A "$tmp")"
  done
}

# Names are shown as they are on disk: a character the locale has as
# itself, any other byte escaped, never as '?'. Here on a KOI8-R terminal,
# with the locale built for the test.
names_in_locale() {
  mkdir -p "$work/locales"
  if ! localedef -i ru_RU -f KOI8-R "$work/locales/ru_RU.KOI8-R" 2>/dev/null &&
    ! [[ -d "$work/locales/ru_RU.KOI8-R" ]]; then
    fail "localedef cannot build ru_RU.KOI8-R"; return
  fi
  local cases=(
    $'caf\xe9|caf\\xE9'              # not UTF-8: the byte, escaped
    $'caf\xc3\xa9|caf\\xC3\\xA9'     # UTF-8 é, which KOI8-R lacks: its bytes, escaped
    $'\xd0\xb4\xd0\xb0|\xc4\xc1'     # UTF-8 да: in KOI8-R itself
  )
  local row name shown
  for row in "${cases[@]}"; do
    IFS='|' read -r name shown <<<"$row"
    local dir=$work/names/$name
    folder_missing_a_picture "$dir"
    events_mark
    (cd "$dir" && exec env LOCPATH="$work/locales" LC_ALL=ru_RU.KOI8-R "$program" 2>"$work/stderr") &
    pid=$!
    if wait_for_error_box "$pid" 15000; then
      close_error_box "$box"
      wait_exit "$pid" 2000
    else
      wait_exit "$pid" 0
    fi
    local expected="quorvane-show: Cannot load picture \"utilr.ico\": file not found; working directory: $work/names/$shown"
    check "name $(printf %q "$name"): stderr shows it as $(printf %q "$shown") (ends $(printf %q "$(tail -n1 "$work/stderr" | tail -c 40)"))" \
      test "$(cat "$work/stderr")" == "$expected"
  done
}

groups=(full_stderr_pipe runtime_folder_removed names_in_locale)
select_parts groups "$@"
for group in "${groups[@]}"; do
  start_x --wm openbox
  "$group"
  stop_x
done
summary "x11 edges"
