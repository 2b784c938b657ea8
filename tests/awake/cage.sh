#!/usr/bin/env bash
# Under a Wayland kiosk compositor (cage, headless) with an idle daemon
# (swayidle, idle after 2 s without input), the kiosk holds an idle inhibitor
# on the screen that is up, across hand-overs and rounds: no idle while it
# runs, idle again once it has ended (SIGTERM, status 0). cage refuses to
# run as root, so it runs as an unprivileged user of its own, in a folder
# and runtime folder of its own; the show is its one client, through a
# small script that also runs swayidle.
# Arguments: SHOW SAMPLES
set -uo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../tools/lib.sh"

show=$(realpath "$1")
samples=$(realpath "$2")
user=quorvane-idle-test

if ! id "$user" >/dev/null 2>&1; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
    { fail "the unprivileged test user was made"; summary; exit 1; }
fi

dir=$(mktemp -d)
on_exit "rm -rf '$dir'"
chmod 0755 "$dir"
cp "$show" "$dir/show"
cp -r "$samples" "$dir/samples"
mkdir -m 0700 "$dir/runtime"
touch "$dir/events"
cat >"$dir/client.sh" <<'CLIENT'
# cage's one client: the kiosk, and swayidle once the kiosk's first screen
# holds an inhibitor; every event in one file, in order.
dir=$1
events=$dir/events
export EVENTS=$events
# Waits up to MS for COUNT inhibitors made by the show.
inhibitors_made() { # count, ms
  local waited=0
  until (($(grep -c 'zwp_idle_inhibit_manager_v1@[0-9]*\.create_inhibitor' "$dir/show.log") >= $1)); do
    ((waited < $2)) || return 1
    kill -0 "$show" 2>/dev/null || return 1
    sleep 0.1; waited=$((waited + 100))
  done
}
cd "$dir/samples" || exit 1
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland QUORVANE_SHOW_ROUNDS=kiosk QUORVANE_TEST_TIMER_PERCENT=50 \
  "$dir/show" 2>"$dir/show.log" &
show=$!
inhibitors_made 1 30000 || echo "no-inhibitor" >>"$events"
swayidle -w timeout 2 'echo idle >>"$EVENTS"' resume 'echo resume >>"$EVENTS"' 2>"$dir/swayidle.log" &
swayidle=$!
# Six screens of the first round and two of the second: hand-overs and a
# round's end, each far longer than swayidle's 2 s without the inhibitors.
inhibitors_made 8 60000 || echo "fewer-inhibitors" >>"$events"
echo "ending" >>"$events"
kill -TERM "$show"
wait "$show"
echo "show-ended $?" >>"$events"
waited=0
until grep -q '^idle' <(sed -n '/^show-ended/,$p' "$events") || ((waited >= 20000)); do
  sleep 0.1; waited=$((waited + 100))
done
kill "$swayidle"
wait "$swayidle"
CLIENT
chown -R "$user" "$dir"

runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$dir" XDG_RUNTIME_DIR="$dir/runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  cage -- bash "$dir/client.sh" "$dir" >"$dir/cage.log" 2>&1 &
cage_pid=$!
on_exit "kill $cage_pid 2>/dev/null"
wait_exit "$cage_pid" 150000
check "cage ran its client to the end (status $status)" test "$status" -eq 0
[[ $status -eq 0 ]] || tail -n 20 "$dir/cage.log"

events=$(cat "$dir/events")
echo "$events" | sed 's/^/  events: /'
check "the show's first screen held an inhibitor" eval "! grep -q '^no-inhibitor' <<<\"\$events\""
check "every screen of a round and the next round's first two held one" \
  eval "! grep -q '^fewer-inhibitors' <<<\"\$events\""
check "no idle while the kiosk ran" test -z "$(sed -n '/^ending/q;p' <<<"$events" | grep '^idle')"
check "the kiosk ended on SIGTERM with status 0" grep -qx 'show-ended 0' <<<"$events"
check "idle again once it had ended" grep -q '^idle' <(sed -n '/^show-ended/,$p' <<<"$events")
check "nothing but the protocol trace on the show's standard error" \
  test -z "$(grep -v '^\[' "$dir/show.log" | grep -v '^ *$' | head -n5)"
summary "idle inhibited under cage while the show runs"
