#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those missing.
# apt-get update runs only when something has to be installed, so a second
# run on a ready machine is quick and silent.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libpng-dev libjpeg62-turbo-dev
  fonts-liberation2 fontconfig
  xvfb openbox xdotool x11-utils x11-apps x11-xserver-utils imagemagick
  libxcb-xfixes0-dev  # tools/cursorwatch.cpp: the pointer's image in the tests
  desktop-file-utils dpkg-dev file bc procps lintian
  qt6-wayland weston
  libwayland-dev qt6-base-private-dev  # a screen's first frame on Wayland (frame callback)
  xrestop  # the kiosk soak benchmark counts the show's X resources
  systemd man-db  # systemd-analyze verify on the kiosk unit, its manual page included
  clang libclang-rt-14-dev locales  # tools/fuzz.sh; localedef for the loader's locale test
  # The display kept awake: the X screen saver's suspension, the idle-inhibit
  # protocol's code (wayland-scanner) and Qt D-Bus (in qt6-base-dev); its
  # tests: a private session bus with a stand-in service, cage with swayidle
  # (cage needs Xwayland)
  libxcb-screensaver0-dev wayland-protocols libwayland-bin
  dbus python3-dbus python3-gi cage swayidle xwayland
)

# A package counts only when dpkg has it installed: one removed but not
# purged still has a status entry (so `dpkg -s` succeeds) but no files.
installed() {
  local status
  status=$(dpkg-query -W -f='${db:Status-Abbrev}\n' "$1" 2>/dev/null) || return 1
  grep -q '^.i' <<<"$status"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
