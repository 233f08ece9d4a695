#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the desktops' window managers and the Wayland compositors that
# `make test-desktops` runs the window-manager tests under, and nothing that
# is already there. `make test` never needs them. On a system without apt it
# names what is missing and stops.
set -euo pipefail

packages=(
  # GNOME, KDE, MATE, Cinnamon and the classic GNOME window manager; kwin
  # draws no frame without its Breeze style, marco and muffin abort without
  # their settings daemons' schemas
  mutter kwin-x11 kwin-style-breeze metacity marco mate-settings-daemon-common muffin
  cinnamon-settings-daemon
  # a session bus for them
  dbus-daemon
  # the compositors with Xwayland; screenshots of their screens (weston brings
  # its own screenshooter); xhost lets the tests into sway's Xwayland
  weston sway xwayland grim x11-xserver-utils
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
