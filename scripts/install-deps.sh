#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that one purpose needs, and nothing that is
# already there. On a system without apt it names what is missing and stops.
#
#   scripts/install-deps.sh run       building and running the program (make run)
#   scripts/install-deps.sh package   that, and building the .deb (make package)
#   scripts/install-deps.sh [test]    all of that, and every test and benchmark
#                                     (make check, make test, make bench)
#   scripts/install-deps.sh desktops  all of that, and the desktops' window
#                                     managers and Wayland compositors
#                                     (make test-desktops only)
#   scripts/install-deps.sh windows   the cross tools for the Windows build,
#                                     its installer and its tests under Wine
#                                     (make windows, make test-windows)
#   scripts/install-deps.sh --list PURPOSE   prints the packages, one a line
set -euo pipefail

# Building and running the program.
run_packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev libxcb-shape0-dev
  # the program's own font configuration is made with fontconfig's API (the
  # program carries its faces); the icon's renderings, made by the build
  libfontconfig-dev librsvg2-bin
)

# Building the Debian package: dpkg-shlibdeps, and file, with which CPack
# finds the binaries to ask it about.
package_packages=(
  dpkg-dev file
)

# The tests and the benchmarks.
test_packages=(
  # unit tests; a virtual X server with a window manager and its tools
  libgtest-dev xvfb xauth xdotool wmctrl x11-utils imagemagick
  # the window managers the window-manager tests run under by default, and
  # fonts for their captions; the Liberation 1.07 faces that a test plants in
  # a home folder, where the program must not draw with them
  openbox icewm fluxbox xfwm4 fonts-dejavu-core fonts-liberation
  # the desktop settings that the tour is taken under besides the program's
  # own looks: the gtk3 platform theme, qt6ct and a dark Qt style
  qt6-gtk-platformtheme qt6ct adwaita-qt6
  # a session bus of the virtual session's own (scripts/virtual-session.sh)
  dbus
  # the screen reader the program is heard through (tests/screen_reader): Orca
  # with its accessibility bus, speech-dispatcher's eSpeak NG voice and libao
  # output, and the accessibility library its Toggle step calls from Python
  orca at-spi2-core speech-dispatcher speech-dispatcher-espeak-ng
  speech-dispatcher-audio-plugins python3-pyatspi
  # static analysis, and the trace of the files and sockets the program uses
  clang-tidy cppcheck strace
  # benchmarks (make bench)
  libbenchmark-dev
  # the checks of the desktop files, the package, the manual page and every
  # file's licence (reuse tells the project's files from the build's by git);
  # hardening-check (devscripts) on a packager's build of the program
  desktop-file-utils appstream lintian man-db reuse git devscripts
)

# The desktops' window managers and the Wayland compositors with Xwayland that
# `make test-desktops` runs the window-manager tests under, on top of the
# tests' own. Never part of `make test`: they are whole desktops' parts.
desktop_packages=(
  # GNOME, KDE, MATE, Cinnamon and the classic GNOME window manager; kwin
  # draws no frame without its Breeze style, marco and muffin abort without
  # their settings daemons' schemas
  mutter kwin-x11 kwin-style-breeze metacity marco mate-settings-daemon-common muffin
  cinnamon-settings-daemon
  # the compositors with Xwayland; screenshots of their screens (weston brings
  # its own screenshooter); xhost lets the tests into sway's Xwayland
  weston sway xwayland grim x11-xserver-utils
  # KDE Plasma's Wayland compositor (GNOME's is mutter, above); its
  # screenshots come over D-Bus
  kwin-wayland
  # the shells themselves (tests/shells): GNOME Shell, which needs Xwayland
  # (above) without depending on it; KDE Plasma's shell and panel, its
  # Wayland platform for Qt 5, and qmlscene, which runs the tests' reader of
  # the panel's task-manager model
  gnome-shell plasma-workspace plasma-desktop qtwayland5 qmlscene
)

# The Windows build (make windows, make test-windows): Debian's mingw-w64 of
# the posix thread model, which Qt needs; dpkg-dev unpacks Qt's source; NSIS
# makes the installer, Wine runs the tests on a virtual X server; unzip reads
# the portable zip back.
windows_packages=(
  g++-mingw-w64-x86-64-posix dpkg-dev nsis wine64 xvfb xauth x11-utils xdotool imagemagick unzip
)

usage() {
  echo "usage: $0 [--list] [run|package|test|desktops|windows]" >&2
  exit 2
}
list=false
if [ "${1:-}" = --list ]; then
  list=true
  shift
fi
[ $# -le 1 ] || usage
case ${1:-test} in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  desktops)
    packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
      "${desktop_packages[@]}")
    ;;
  windows) packages=("${run_packages[@]}" "${windows_packages[@]}") ;;
  *) usage ;;
esac
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "This system has no apt-get. Install these packages (or your system's equivalents) and run again:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Installing ${missing[*]} needs root, and sudo is not available." >&2
    exit 1
  fi
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
