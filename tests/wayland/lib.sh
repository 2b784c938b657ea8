# Shared by the scripts that run the show under weston: source it after
# tools/lib.sh. Times are milliseconds.
#
#   start_weston [--x11] [--size WxH]
#                            a fresh weston on its own socket and runtime
#                            directory, its output WxH (default 800x600):
#                            headless (no input devices), or with --x11 in a
#                            window on $DISPLAY with its keyboard and pointer. Exports WAYLAND_DISPLAY and
#                            XDG_RUNTIME_DIR, forces Qt onto Wayland and hides
#                            DISPLAY from the show. Stopped when the script exits.
#   screenshot FILE          the whole output as a PNG (weston-screenshooter)
#   wayland_windows LOG      reads a WAYLAND_DEBUG=client log and prints one
#                            line per xdg_toplevel, in order of creation:
#                              window N CREATED MAPPED DESTROYED MAXIMISED WxH FOCUSED "TITLE"
#                            (MAPPED: its first commit with a buffer; MAXIMISED:
#                            1 when set_maximized came before that; WxH: the first
#                            size the compositor configured; FOCUSED: 1 when the
#                            keyboard entered it; a time not seen is -1)
#                            then the time of each window's first configure:
#                              configure N TIME
#                            and when its first frame was presented (the first
#                            frame callback on its surface done after its first
#                            buffer):
#                              presented N TIME
#                            and one line per later commit:
#                              commit N TIME X,Y,W,H   (its damaged rectangle)
#                            and one line per key the keyboard sent:
#                              key TIME CODE STATE     (evdev code; 1 pressed)
#   wayland_follow LOG PID   reads the log as the show (PID) writes it, as events
#                            for next_event (tools/lib.sh), each stamped with the
#                            log's own time of its message, as they come:
#                              created K / mapped K / presented K / destroyed K
#                              title K TEXT / focused K / key CODE STATE
#                            (window K and the moments as wayland_windows tells them)

_weston_pid=
_weston_dir=
start_weston() {
  local backend=(--backend=headless-backend.so) size=800x600
  while (($#)); do
    case "$1" in
      --x11) backend=(--backend=x11-backend.so); shift ;;
      --size) size=$2; shift 2 ;;
      *) echo "start_weston: unknown option $1" >&2; return 2 ;;
    esac
  done
  _weston_dir=$(mktemp -d)
  chmod 0700 "$_weston_dir"
  export XDG_RUNTIME_DIR=$_weston_dir
  export WAYLAND_DISPLAY=quorvane-test
  # --idle-time=0: weston otherwise stops repainting after 300 s and the
  # screenshooter then waits for ever. --debug: the screenshooter needs it.
  weston "${backend[@]}" --use-pixman --width="${size%x*}" --height="${size#*x}" --socket="$WAYLAND_DISPLAY" \
    --idle-time=0 --debug --no-config >"$_weston_dir/weston.log" 2>&1 &
  _weston_pid=$!
  local waited
  for ((waited = 0; waited < 10000; waited += 50)); do
    # The desktop shell's panel is the last thing weston starts.
    [[ -S "$_weston_dir/$WAYLAND_DISPLAY" ]] && grep -q 'weston-desktop-shell' "$_weston_dir/weston.log" && break
    kill -0 "$_weston_pid" 2>/dev/null || break
    sleep_ms 50
  done
  if ! [[ -S "$_weston_dir/$WAYLAND_DISPLAY" ]] || ! kill -0 "$_weston_pid" 2>/dev/null; then
    echo "start_weston: weston did not start:" >&2
    cat "$_weston_dir/weston.log" >&2
    return 1
  fi
  # Let the panel draw before anything is compared with the output.
  sleep_ms 500
  export QT_QPA_PLATFORM=wayland
  _weston_display=${DISPLAY:-}
  unset DISPLAY
}
stop_weston() {
  [[ -n "$_weston_pid" ]] && { kill "$_weston_pid" 2>/dev/null; wait "$_weston_pid" 2>/dev/null; }
  [[ -n "$_weston_dir" ]] && rm -rf "$_weston_dir"
  _weston_pid= _weston_dir=
  return 0
}
on_exit stop_weston

# The screenshooter writes a dated file into its working directory.
screenshot() { # file
  local dir; dir=$(mktemp -d)
  (cd "$dir" && timeout 10 weston-screenshooter >/dev/null 2>&1)
  local shot=("$dir"/*.png)
  [[ -f "${shot[0]}" ]] && mv "${shot[0]}" "$1"
  rm -rf "$dir"
  [[ -f "$1" ]]
}

wayland_windows() { # log
  awk '
    # "[1234567.890]": milliseconds of the real-time clock, from a 32-bit
    # count of microseconds that wraps every 4295 s. Two threads write the
    # log, so a stamp may come a little before the one above it.
    function stamp(  s) {
      s = substr($1, 2, length($1) - 2) + 0
      if (s + wrap < last - 2000000) wrap += 4294967.296
      last = s + wrap
      return last
    }
    function id(text, kind,  m) {
      return match(text, kind "@[0-9]+") ? substr(text, RSTART + length(kind) + 1, RLENGTH - length(kind) - 1) : ""
    }
    # The stamp is padded to seven digits: "[  12345.678]".
    { sub(/^\[ +/, "[") }
    !/^\[[0-9]+\.[0-9]+\]/ { next }
    { t = stamp(); request = ($2 == "->"); call = $0; sub(/^[^]]*\] +(-> )?/, "", call) }
    request && call ~ /^xdg_wm_base@[0-9]+\.get_xdg_surface\(/ {
      split(call, parts, ","); surface_of[id(parts[1], "xdg_surface")] = id(parts[2], "wl_surface")
    }
    request && call ~ /^xdg_surface@[0-9]+\.get_toplevel\(/ {
      n++
      window_of_toplevel[id(substr(call, index(call, "(")), "xdg_toplevel")] = n
      window_of_surface[surface_of[id(call, "xdg_surface")]] = n
      created[n] = t; mapped[n] = -1; destroyed[n] = -1; maximised[n] = 0; size[n] = "0x0"; focused[n] = 0
      title[n] = ""
    }
    request && call ~ /^xdg_toplevel@[0-9]+\.set_maximized\(/ {
      k = window_of_toplevel[id(call, "xdg_toplevel")]; if (k && mapped[k] < 0) maximised[k] = 1
    }
    request && call ~ /^xdg_toplevel@[0-9]+\.set_title\(/ {
      k = window_of_toplevel[id(call, "xdg_toplevel")]
      line = $0; sub(/^[^"]*"/, "", line); sub(/"\)[^)]*$/, "", line)
      if (k) title[k] = line
    }
    !request && call ~ /^xdg_toplevel@[0-9]+\.configure\(/ {
      k = window_of_toplevel[id(call, "xdg_toplevel")]
      split(substr($0, index($0, "(") + 1), dims, /[,)] */)
      if (k && !(k in configured)) configured[k] = t
      if (k && size[k] == "0x0" && dims[1] + 0 > 0) size[k] = (dims[1] + 0) "x" (dims[2] + 0)
    }
    request && call ~ /^xdg_toplevel@[0-9]+\.destroy\(/ {
      toplevel = id(call, "xdg_toplevel"); k = window_of_toplevel[toplevel]
      if (k) destroyed[k] = t
      delete window_of_toplevel[toplevel]
    }
    request && call ~ /^wl_surface@[0-9]+\.attach\(wl_buffer/ { attached[id(call, "wl_surface")] = 1 }
    request && call ~ /^wl_surface@[0-9]+\.damage_buffer\(/ {
      d = substr($0, index($0, "(") + 1); sub(/\).*/, "", d); gsub(/ /, "", d); damage[id(call, "wl_surface")] = d
    }
    request && call ~ /^wl_surface@[0-9]+\.commit\(/ {
      s = id(call, "wl_surface"); k = window_of_surface[s]
      if (k && attached[s]) {
        if (mapped[k] < 0) mapped[k] = t
        else if (s in damage) commits[++c] = sprintf("%d %.3f %s", k, t, damage[s])
      }
      delete attached[s]; delete damage[s]
    }
    !request && call ~ /^wl_keyboard@[0-9]+\.enter\(/ {
      k = window_of_surface[id(call, "wl_surface")]; if (k) focused[k] = 1
    }
    !request && call ~ /^wl_keyboard@[0-9]+\.key\(/ {
      split(substr(call, index(call, "(") + 1), args, /[,)] */); keys[++nkeys] = sprintf("%.3f %d %d", t, args[3], args[4])
    }
    request && call ~ /^wl_surface@[0-9]+\.frame\(/ {
      k = window_of_surface[id(call, "wl_surface")]; if (k) window_of_callback[id(substr(call, index(call, "(")), "wl_callback")] = k
    }
    !request && call ~ /^wl_callback@[0-9]+\.done\(/ {
      cb = id(call, "wl_callback"); k = window_of_callback[cb]
      if (k && mapped[k] >= 0 && !(k in presented)) presented[k] = t
      delete window_of_callback[cb]
    }
    request && call ~ /^wl_surface@[0-9]+\.destroy\(/ { delete window_of_surface[id(call, "wl_surface")] }
    END {
      for (k = 1; k <= n; k++)
        printf "window %d %.3f %.3f %.3f %d %s %d \"%s\"\n", k, created[k], mapped[k], destroyed[k], maximised[k], size[k],
          focused[k], title[k]
      for (k = 1; k <= n; k++) if (k in configured) printf "configure %d %.3f\n", k, configured[k]
      for (k = 1; k <= n; k++) if (k in presented) printf "presented %d %.3f\n", k, presented[k]
      for (i = 1; i <= c; i++) print "commit " commits[i]
      for (i = 1; i <= nkeys; i++) print "key " keys[i]
    }' "$1"
}

# The log's stamps are the real-time clock's microseconds cut to 32 bits, in
# milliseconds; the follower puts back the bits above, counting from a
# minute before it started.
_wayland_stream='
  function stamp(  s, us) {
    s = substr($1, 2, length($1) - 2) + 0
    us = int(s * 1000 + 0.5)
    d = us - base_low
    d -= 4294967296 * int(d / 4294967296)
    if (d < 0) d += 4294967296
    return base + d
  }
  function id(text, kind) {
    return match(text, kind "@[0-9]+") ? substr(text, RSTART + length(kind) + 1, RLENGTH - length(kind) - 1) : ""
  }
  function tell(t, text) { printf "%.0f %s\n", t, text; fflush() }
  BEGIN { base_low = base - 4294967296 * int(base / 4294967296) }
  { sub(/^\[ +/, "[") }
  !/^\[[0-9]+\.[0-9]+\]/ { next }
  { t = stamp(); request = ($2 == "->"); call = $0; sub(/^[^]]*\] +(-> )?/, "", call) }
  request && call ~ /^xdg_wm_base@[0-9]+\.get_xdg_surface\(/ {
    split(call, parts, ","); surface_of[id(parts[1], "xdg_surface")] = id(parts[2], "wl_surface")
  }
  request && call ~ /^xdg_surface@[0-9]+\.get_toplevel\(/ {
    n++
    window_of_toplevel[id(substr(call, index(call, "(")), "xdg_toplevel")] = n
    window_of_surface[surface_of[id(call, "xdg_surface")]] = n
    tell(t, "created " n)
  }
  request && call ~ /^xdg_toplevel@[0-9]+\.set_title\(/ {
    k = window_of_toplevel[id(call, "xdg_toplevel")]
    line = $0; sub(/^[^"]*"/, "", line); sub(/"\)[^)]*$/, "", line)
    if (k) tell(t, "title " k " " line)
  }
  request && call ~ /^xdg_toplevel@[0-9]+\.destroy\(/ {
    toplevel = id(call, "xdg_toplevel"); k = window_of_toplevel[toplevel]
    if (k) tell(t, "destroyed " k)
    delete window_of_toplevel[toplevel]
  }
  request && call ~ /^wl_surface@[0-9]+\.attach\(wl_buffer/ { attached[id(call, "wl_surface")] = 1 }
  request && call ~ /^wl_surface@[0-9]+\.commit\(/ {
    s = id(call, "wl_surface"); k = window_of_surface[s]
    if (k && attached[s] && !(k in mapped)) { mapped[k] = t; tell(t, "mapped " k) }
    delete attached[s]
  }
  !request && call ~ /^wl_keyboard@[0-9]+\.enter\(/ {
    k = window_of_surface[id(call, "wl_surface")]; if (k) tell(t, "focused " k)
  }
  !request && call ~ /^wl_keyboard@[0-9]+\.key\(/ {
    split(substr(call, index(call, "(") + 1), args, /[,)] */); tell(t, "key " args[3] " " args[4])
  }
  request && call ~ /^wl_surface@[0-9]+\.frame\(/ {
    k = window_of_surface[id(call, "wl_surface")]; if (k) window_of_callback[id(substr(call, index(call, "(")), "wl_callback")] = k
  }
  !request && call ~ /^wl_callback@[0-9]+\.done\(/ {
    cb = id(call, "wl_callback"); k = window_of_callback[cb]
    if (k && (k in mapped) && !(k in presented)) { presented[k] = t; tell(t, "presented " k) }
    delete window_of_callback[cb]
  }
  request && call ~ /^wl_surface@[0-9]+\.destroy\(/ { delete window_of_surface[id(call, "wl_surface")] }
'
# mawk reads a pipe a block at a time unless told to read it line by line.
_wayland_awk=(awk)
awk -W version 2>/dev/null | grep -q mawk && _wayland_awk=(awk -W interactive)
_wayland_follower() { # log, pid, base
  tail -n +1 -F --pid="$2" "$1" 2>/dev/null | "${_wayland_awk[@]}" -v base="$3" "$_wayland_stream"
}
wayland_follow() { # log, pid
  local t=${EPOCHREALTIME/[.,]/}
  events_from _wayland_follower "$1" "$2" $((t - 60000000))
}
