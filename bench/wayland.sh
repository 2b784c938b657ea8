#!/usr/bin/env bash
# Times the show on Wayland, under weston's headless backend: each screen's
# time on screen, the hand-over gaps and the blink period, from the show's
# own protocol log (WAYLAND_DEBUG=client, microsecond time stamps).
#
#   bench/wayland.sh [RUNS]      RUNS full runs, default 5 (~20 s each)
#
# A screen is on screen from its first commit with a buffer (weston maps it
# then) to the destruction of its xdg_toplevel (weston unmaps it then); a gap
# runs from one screen's destruction to the next one's first buffer (below
# zero: the new screen came first, as the show does it), and is split into
# the next screen's creation and load, weston's first configure of its
# window, and its first frame. "No screen presented" is the time from the
# old screen's destruction to the new one's first frame callback, when the
# old one went first (the goal: 0). A blink is the time between two
# commits that damage exactly the blinking element's rectangle.
# The times are the client's, taken as it writes each request. Qt sends a
# screen's destruction only with the next screen's first requests, so weston
# keeps the old screen up while the next one loads: in weston's view the gap
# is the configure and the paint.
# Raw logs and figures go to bench/results-raw/. Nothing here passes or fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
runs=${1:-5}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench/wayland.sh [RUNS]" >&2; exit 2; }

bash "$root/tools/install-deps.sh"
echo "Building the show"
bash "$root/tools/build.sh" quorvane-show quorvane-elementrects
out=$here/results-raw/wayland-$(date +%Y%m%d-%H%M%S)
mkdir -p "$out"
# The build dir is shared: measure a copy of the show as built now.
cp "$root/build/quorvane-show" "$out/quorvane-show"

set +eu
source "$root/tools/lib.sh"
source "$root/tests/wayland/lib.sh"
set -u
start_weston || exit 1

blinking_areas "$root/build/quorvane-elementrects" "$root/samples" || exit 1

echo "Measuring $runs full runs under weston (headless, pixman, 800x600)"
for ((i = 1; i <= runs; i++)); do
  (cd "$root/samples" && clock_start && WAYLAND_DEBUG=client "$out/quorvane-show" 2>"$out/run-$i.protocol"
   echo "fig status $?"; echo "fig exit $(now)") >"$out/run-$i.txt"
  wayland_windows "$out/run-$i.protocol" >"$out/run-$i.windows"
  awk -v d2="${blinking[2]}" -v d3="${blinking[3]}" -v d4="${blinking[4]}" '
    BEGIN { area[2] = d2; area[3] = d3; area[4] = d4 }
    $1 == "window" { n = $2; created[n] = $3; mapped[n] = $4; destroyed[n] = $5; count = n }
    $1 == "configure" { configured[$2] = $3 }
    $1 == "presented" { presented[$2] = $3 }
    $1 == "commit" && area[$2] == $4 { if (($2) in last) printf "fig blink.%d %.3f\n", $2, $3 - last[$2]; last[$2] = $3 }
    END {
      printf "fig screens %d\n", count
      for (n = 1; n <= count; n++) {
        printf "fig visible.%d %.3f\n", n, destroyed[n] - mapped[n]
        if (n == count) continue
        printf "fig gap.%d %.3f\n", n, mapped[n + 1] - destroyed[n]
        # The gap in three: the next screen created and loaded, weston
        # configuring its window, its first frame painted and sent.
        printf "fig gap_load.%d %.3f\n", n, created[n + 1] - destroyed[n]
        printf "fig gap_configure.%d %.3f\n", n, configured[n + 1] - created[n + 1]
        printf "fig gap_paint.%d %.3f\n", n, mapped[n + 1] - configured[n + 1]
        # No screen on the output: the old one gone before the new one was
        # presented.
        blank = (n + 1 in presented) ? presented[n + 1] - destroyed[n] : -1
        printf "fig blank.%d %.3f\n", n, blank > 0 ? blank : 0
      }
    }' "$out/run-$i.windows" >>"$out/run-$i.txt"
  printf '  run %d/%d: exit %s ms, status %s\n' "$i" "$runs" \
    "$(awk '$2 == "exit" {print $3}' "$out/run-$i.txt")" "$(awk '$2 == "status" {print $3}' "$out/run-$i.txt")"
done

# KEY median min max count
cat "$out"/run-*.txt | awk '$1 == "fig" {print $2, $3}' | sort -k1,1 -k2,2g | awk '
  function flush() {
    if (n) print key, (n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2), v[1], v[n], n
    n = 0
  }
  { if ($1 != key) { flush(); key = $1 } v[++n] = $2 }
  END { flush() }' >"$out/stats.txt"
get() { awk -v k="$1" -v c="$2" '$1 == k {print $c; found = 1} END {if (!found) print "nan"}' "$out/stats.txt"; }

echo
echo "Machine: $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg), weston $(dpkg-query -W -f='${Version}' weston)," \
  "Qt Wayland $(dpkg-query -W -f='${Version}' qt6-wayland)"
echo "Runs: $runs; raw figures in ${out#"$root"/}"
names=(webSplash webDept webUTIL webMcLy webHistoryPg webActLog)
line() { printf '%-34s %9.1f %9.1f..%-9.1f\n' "$1" "$(get "$2" 2)" "$(get "$2" 3)" "$(get "$2" 4)"; }
printf '%-34s %9s %9s..%-9s\n' "show on Wayland (ms)" median min max
line "exec -> exit" exit
for i in 1 2 3 4 5 6; do line "${names[$((i - 1))]} visible" "visible.$i"; done
for i in 1 2 3 4 5; do
  line "gap ${names[$((i - 1))]} -> ${names[$i]}" "gap.$i"
  printf '  %-32s %.1f / %.1f / %.1f\n' "load / configure / paint" \
    "$(get "gap_load.$i" 2)" "$(get "gap_configure.$i" 2)" "$(get "gap_paint.$i" 2)"
  line "  no screen presented" "blank.$i"
done
for i in 2 3 4; do line "${names[$((i - 1))]} blink (n=$(get "blink.$i" 5))" "blink.$i"; done
echo "Exit status: $(get status 3)..$(get status 4); screens per run: $(get screens 3)..$(get screens 4)"
