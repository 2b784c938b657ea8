#!/usr/bin/env bash
# Builds the Debian package, runs lintian on it and checks what it holds and
# its desktop entry; runs the packaged snapshot tool without a display, in the
# packaged samples folder and in an empty one; then installs into a temporary
# root and runs the installed show under Xvfb: to its end from the samples
# folder, and from an empty folder, where its picture error names the
# installed samples.
#   package.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$2
source "$source/tools/lib.sh"
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

# What `cmake --install build` wrote is what a user removes by; neither the
# package nor the installs below may touch it.
manifest="$build/install_manifest.txt"
manifest_before=$(cat "$manifest" 2>/dev/null || echo absent)

# cpack packs the component "show"; a rule outside it would be installed by
# cmake --install but left out of the package.
outside=$(grep -rl --include=cmake_install.cmake 'STREQUAL "Unspecified"' "$build")
[[ -z "$outside" ]] && pass "every install rule goes into the package" ||
  fail "install rules outside the component 'show' (set before packaging/install.cmake?): $outside"

cpack -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; exit 1; }
deb=$(ls "$work"/package/*.deb)

lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1
status=$?
sed 's/^/  lintian: /' "$work/lintian.log"
[[ $status -eq 0 ]] && pass "lintian reports no error or warning" || fail "lintian reports errors or warnings"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/quorvane-show ./usr/bin/quorvane-snapshot \
            ./usr/share/applications/quorvane-show.desktop \
            ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/quorvane-show.png \
            ./usr/share/icons/hicolor/scalable/apps/quorvane-show.svg \
            ./usr/share/man/man1/{quorvane-show,quorvane-snapshot}.1.gz \
            ./usr/share/doc/quorvane-show/{copyright,changelog.gz} \
            ./usr/share/quorvane-show/samples/{utilr,Etpnop,compr,gena,compressor}.ico; do
  grep -qxF "$path" <<<"$contents" && pass "package holds $path" || fail "package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 fonts-liberation2; do
  grep -q "$dep" <<<"$depends" && pass "package depends on $dep" || fail "no dependency on $dep: $depends"
done

mkdir -p "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
# The build folder carries a test copy of the program whose timers the
# environment can speed up; the package's program keeps real time.
check "the packaged program has no test timing" \
  test "$(grep -c QUORVANE_TEST_TIMER_PERCENT "$work/deb/usr/bin/quorvane-show")" -eq 0
check "the package holds no test program" test -z "$(grep -i testtiming <<<"$contents")"
doc="$work/deb/usr/share/doc/quorvane-show"
changelog_version=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
package_version=$(dpkg-deb -f "$deb" Version)
[[ "$changelog_version" == "$package_version" ]] && pass "changelog is at version $package_version" ||
  fail "changelog version $changelog_version, package version $package_version"
for size in 48 64 128 256; do
  actual=$(identify -format '%wx%h' "$work/deb/usr/share/icons/hicolor/${size}x$size/apps/quorvane-show.png")
  [[ "$actual" == "${size}x$size" ]] && pass "icon ${size}x$size" || fail "icon ${size}x$size is $actual"
done
for page in quorvane-show quorvane-snapshot; do
  man="$work/deb/usr/share/man/man1/$page.1.gz"
  man_warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$man" 2>&1 >/dev/null)
  [[ -z "$man_warnings" ]] && pass "$page.1 formats without warnings" || fail "$page.1: $man_warnings"
  zgrep -q '/usr/share/quorvane-show/samples' "$man" &&
    pass "$page.1 names the installed samples folder" || fail "$page.1 lacks the samples folder"
done

# The packaged snapshot tool, as a user previews pictures: no display, and
# no runtime folder from the session (root, a bare service), in which case it
# makes one of its own and removes it again. A whole run prints nothing.
snapshot="$work/deb/usr/bin/quorvane-snapshot"
deb_samples="$work/deb/usr/share/quorvane-show/samples"
mkdir "$work/tmp"
snapshot_run() { # FOLDER OUTPUT_DIR: sets $status; its standard error in $work/snapshot.err
  (cd "$1" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" \
    "$snapshot" "$2" >"$work/snapshot.out" 2>"$work/snapshot.err")
  status=$?
}
snapshot_run "$deb_samples" "$work/screens"
check "packaged snapshot tool succeeds in the samples folder" test "$status" -eq 0
names=(1-webSplash 2-webDept 3-webUTIL 4-webMcLy 5-webHistoryPg 6-webActLog)
for name in "${names[@]}"; do
  size=$(identify -format '%m %wx%h' "$work/screens/$name.png" 2>&1)
  [[ "$size" == "PNG 800x600" ]] && pass "snapshot wrote $name.png, 800x600" || fail "snapshot $name.png: $size"
done
check "the six snapshots differ from one another" \
  test "$(md5sum "$work"/screens/*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 6
check "a snapshot run writes nothing to standard output" test ! -s "$work/snapshot.out"
[[ ! -s "$work/snapshot.err" ]] && pass "a snapshot run writes nothing to standard error" ||
  fail "snapshot standard error: $(cat "$work/snapshot.err")"
check "the snapshot tool leaves no runtime folder behind" test -z "$(ls -A "$work/tmp")"

# A command line it cannot take: status 2 and the usage line, nothing written.
touch "$work/a-file"
usage='usage: quorvane-snapshot [--size WxH] DIR'
while IFS='|' read -r what arguments; do
  (cd "$deb_samples" && eval "exec \"\$snapshot\" $arguments" >/dev/null 2>"$work/usage.err")
  status=$?
  [[ $status -eq 2 && "$(cat "$work/usage.err")" == "$usage" ]] && pass "snapshot tool refuses $what" ||
    fail "snapshot tool with $what: status $status, said: $(cat "$work/usage.err")"
done <<'CASES'
no folder|
two folders|"$work/s1" "$work/s2"
--size without a size|--size
a size without its height|--size 800 "$work/s3"
a zero side|--size 0x600 "$work/s4"
CASES
check "a refused command line writes no folder" test ! -e "$work/s1" -a ! -e "$work/s3" -a ! -e "$work/s4"
snapshot_run "$deb_samples" "$work/a-file/screens"
[[ $status -eq 1 && "$(cat "$work/snapshot.err")" == "quorvane-snapshot: cannot create $work/a-file/screens" ]] &&
  pass "snapshot tool reports a folder it cannot make" ||
  fail "snapshot tool on a folder it cannot make: status $status, said: $(cat "$work/snapshot.err")"

# In a folder without pictures it stops at the first one, says which and
# where the packaged samples are.
mkdir "$work/no-pictures"
snapshot_run "$work/no-pictures" "$work/no-screens"
check "snapshot tool ends with status 1 on a missing picture" test "$status" -eq 1
expected='quorvane-snapshot: Cannot load picture "utilr.ico": file not found
quorvane-snapshot: Sample picture files are installed in '"$deb_samples"'.'
[[ "$(cat "$work/snapshot.err")" == "$expected" ]] && pass "snapshot tool names the missing picture and the samples" ||
  fail "snapshot tool on a missing picture said: $(cat "$work/snapshot.err")"

entry="$work/deb/usr/share/applications/quorvane-show.desktop"
desktop-file-validate "$entry" && pass "desktop entry validates" || fail "desktop entry"
grep -qx 'Path=/usr/share/quorvane-show/samples' "$entry" && pass "desktop entry starts in the samples folder" ||
  fail "desktop entry Path: $(grep Path= "$entry")"
grep -qx 'Exec=/usr/bin/quorvane-show' "$entry" && pass "desktop entry starts the packaged program" ||
  fail "desktop entry Exec: $(grep Exec= "$entry")"

DESTDIR="$work/root" cmake --install "$build" --prefix /usr --component show >/dev/null || fail "cmake --install"
[[ "$(cat "$manifest" 2>/dev/null || echo absent)" == "$manifest_before" ]] &&
  pass "cpack and the test's install leave build/install_manifest.txt alone" ||
  fail "build/install_manifest.txt was rewritten"

installed="$work/root/usr/bin/quorvane-show"
samples="$work/root/usr/share/quorvane-show/samples"
start_x --size 800x600 --wm openbox
(cd "$samples" && exec "$installed" 2>/dev/null) &
wait_exit $! 60000
[[ $status -eq 0 ]] && pass "installed show runs to its end from its samples folder" ||
  fail "installed show ended with status $status"

# From a folder without pictures the show stops when the opening screen hands
# over, and its report names the installed samples folder.
mkdir "$work/empty"
(cd "$work/empty" && exec "$installed" 2>"$work/missing.err") &
pid=$!
wait_for_error_box $pid 30000 && close_error_box "$box"
wait_exit $pid 30000
[[ $status -eq 1 ]] && pass "installed show ends with status 1 on a missing picture" ||
  fail "installed show ended with status $status on a missing picture"
check "a missing picture names the installed samples folder" \
  grep -qxF "quorvane-show: Sample picture files are installed in $samples." "$work/missing.err"
stop_x

summary package
