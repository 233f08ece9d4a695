#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building, running and testing need, and
# nothing that is already there. On a system without apt it names what is
# missing and stops.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev libxcb-shape0-dev
  # the fonts the program draws with
  fonts-liberation
  # tests: unit tests, a virtual X server with a window manager and its tools
  libgtest-dev xvfb xauth openbox xdotool wmctrl x11-utils imagemagick
  # a session bus of the virtual session's own (scripts/virtual-session.sh)
  dbus
  # static analysis, and the trace of the files and sockets the program uses
  clang-tidy cppcheck strace
  # benchmarks (make bench)
  libbenchmark-dev
  # the icon's renderings; the Debian package and the checks of its files,
  # its manual page and every file's licence
  librsvg2-bin dpkg-dev file desktop-file-utils appstream lintian man-db reuse
)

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
