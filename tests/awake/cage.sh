#!/usr/bin/env bash
# Under a Wayland kiosk compositor (cage, headless) with an idle daemon
# (swayidle, idle after 2 s without input), the show holds an idle inhibitor
# on what it has on the display. kiosk: the screen that is up, across
# hand-overs and into the next round; no idle while it runs, idle again once
# it has ended (SIGTERM, status 0). error_box: a picture missing, the error
# box holds one of its own once the screens have gone (SIGTERM then ends
# the show with status 1). cage refuses to run as root, so it runs as an
# unprivileged user of its own, in a folder and runtime folder of its own;
# the show is its one client, through a small script that also runs
# swayidle. The inhibitors are read from the show's protocol trace
# (WAYLAND_DEBUG=client).
# Arguments: SHOW SAMPLES [PART... | --skip PART...]
set -uo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../tools/lib.sh"

show=$(realpath "$1")
samples=$(realpath "$2")
shift 2
parts=(kiosk error_box)
select_parts parts "$@"
user=quorvane-idle-test

if ! id "$user" >/dev/null 2>&1; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
    { fail "the unprivileged test user was made"; summary; exit 1; }
fi

# cage's one client: the show, and swayidle once the show's first screen
# holds an inhibitor; every event in one file, in order.
client='
dir=$1 part=$2
events=$dir/events
export EVENTS=$events
trace=$dir/show.log
made=zwp_idle_inhibit_manager_v1@[0-9]*\.create_inhibitor
# Waits up to MS for COUNT inhibitors made by the show.
inhibitors_made() { # count, ms
  local waited=0
  until (($(grep -c "$made" "$trace") >= $1)); do
    ((waited < $2)) && kill -0 "$show" 2>/dev/null || return 1
    sleep 0.1; waited=$((waited + 100))
  done
}
# Waits up to MS for an inhibitor made after the error box got its title.
box_inhibited() { # ms
  local waited=0
  until sed -n "/set_title(\"Quorvane\")/,\$p" "$trace" | grep -q "$made"; do
    ((waited < $1)) && kill -0 "$show" 2>/dev/null || return 1
    sleep 0.1; waited=$((waited + 100))
  done
}
cd "$dir/samples" || exit 1
rounds=kiosk
[[ $part == error_box ]] && { rm compr.ico; rounds=once; }
# In real time: a new window counts as activity to cage, so screens up for
# less than swayidle'"'"'s 2 s would keep it from idling even without inhibitors.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland QUORVANE_SHOW_ROUNDS=$rounds "$dir/show" 2>"$trace" &
show=$!
inhibitors_made 1 30000 || echo "no-inhibitor" >>"$events"
swayidle -w timeout 2 "echo idle >>\"\$EVENTS\"" resume "echo resume >>\"\$EVENTS\"" 2>"$dir/swayidle.log" &
swayidle=$!
if [[ $part == kiosk ]]; then
  # Six screens of the first round and two of the second: hand-overs and a
  # round'"'"'s end, each far longer than swayidle'"'"'s 2 s without the inhibitors.
  inhibitors_made 8 60000 || echo "fewer-inhibitors" >>"$events"
else
  box_inhibited 30000 && echo "box-inhibited" >>"$events"
fi
echo "ending" >>"$events"
kill -TERM "$show"
wait "$show"
echo "show-ended $?" >>"$events"
waited=0
until sed -n "/^show-ended/,\$p" "$events" | grep -q "^idle" || ((waited >= 20000)); do
  sleep 0.1; waited=$((waited + 100))
done
kill "$swayidle"
wait "$swayidle"
'

run_part() { # part
  local part=$1 dir
  dir=$(mktemp -d)
  chmod 0755 "$dir"
  cp "$show" "$dir/show"
  cp -r "$samples" "$dir/samples"
  mkdir -m 0700 "$dir/runtime"
  touch "$dir/events"
  echo "$client" >"$dir/client.sh"
  chown -R "$user" "$dir"
  runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$dir" XDG_RUNTIME_DIR="$dir/runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    cage -- bash "$dir/client.sh" "$dir" "$part" >"$dir/cage.log" 2>&1 &
  local cage_pid=$!
  wait_exit "$cage_pid" 150000
  check "$part: cage ran its client to the end (status $status)" test "$status" -eq 0
  [[ $status -eq 0 ]] || tail -n 20 "$dir/cage.log"

  local events
  events=$(cat "$dir/events")
  echo "$events" | sed "s/^/  $part events: /"
  check "$part: the show's first screen held an inhibitor" eval "! grep -q '^no-inhibitor' <<<\"\$events\""
  if [[ $part == kiosk ]]; then
    check "$part: every screen of a round and the next round's first two held one" \
      eval "! grep -q '^fewer-inhibitors' <<<\"\$events\""
    check "$part: no idle while the kiosk ran" test -z "$(sed -n '/^ending/q;p' <<<"$events" | grep '^idle')"
    check "$part: the kiosk ended on SIGTERM with status 0" grep -qx 'show-ended 0' <<<"$events"
    check "$part: idle again once it had ended" grep -q '^idle' <(sed -n '/^show-ended/,$p' <<<"$events")
  else
    check "$part: the error box held an inhibitor" grep -qx 'box-inhibited' <<<"$events"
    check "$part: no idle while the show ran" test -z "$(sed -n '/^ending/q;p' <<<"$events" | grep '^idle')"
    check "$part: the show ended on SIGTERM with the failure's status 1" grep -qx 'show-ended 1' <<<"$events"
  fi
  # A picture error is the one thing the show itself reports there.
  check "$part: nothing else on the show's standard error" \
    test -z "$(grep -v '^\[' "$dir/show.log" | grep -v '^ *$' | grep -v '^quorvane-show: ' | head -n5)"
  rm -rf "$dir"
}

for part in "${parts[@]}"; do
  run_part "$part"
done
summary "idle inhibited under cage while the show runs"
