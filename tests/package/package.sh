#!/usr/bin/env bash
# Builds the Debian package and checks what it holds and its desktop entry;
# then installs into a temporary root and runs the installed show from the
# installed samples folder under Xvfb to its end.
#   package.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$2
source "$source/tools/lib.sh"
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

cpack -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; exit 1; }
deb=$(ls "$work"/package/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/quorvane-show \
            ./usr/share/applications/quorvane-show.desktop \
            ./usr/share/icons/hicolor/32x32/apps/quorvane-show.png \
            ./usr/share/icons/hicolor/16x16/apps/quorvane-show.png \
            ./usr/share/quorvane-show/samples/{utilr,Etpnop,compr,gena,compressor}.ico; do
  grep -qxF "$path" <<<"$contents" && pass "package holds $path" || fail "package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 fonts-liberation2; do
  grep -q "$dep" <<<"$depends" && pass "package depends on $dep" || fail "no dependency on $dep: $depends"
done

mkdir -p "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
entry="$work/deb/usr/share/applications/quorvane-show.desktop"
desktop-file-validate "$entry" && pass "desktop entry validates" || fail "desktop entry"
grep -qx 'Path=/usr/share/quorvane-show/samples' "$entry" && pass "desktop entry starts in the samples folder" ||
  fail "desktop entry Path: $(grep Path= "$entry")"

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install"
samples="$work/root/usr/share/quorvane-show/samples"
cd "$samples" || exit 1
start_x --size 800x600 --wm openbox
"$work/root/usr/bin/quorvane-show" 2>/dev/null &
wait_exit $! 60000
stop_x
[[ $status -eq 0 ]] && pass "installed show runs to its end from its samples folder" ||
  fail "installed show ended with status $status"

summary package
