#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A machine with a desktop's fonts, for the start-up benchmark, without
# installing them: the Noto faces that GNOME and KDE bring along (Debian's
# fonts-noto-core, -extra, -ui-core, -ui-extra and -cjk, fetched once into a
# cache folder and unpacked there), added to this machine's own font
# configuration in a configuration file of their own, with their font caches
# made. Prints the configuration file's name, for FONTCONFIG_FILE, and the
# number of faces it lists.
#
#   bench/desktop_fonts.sh [CACHE]   (default ${XDG_CACHE_HOME:-~/.cache}/myslemer/desktop-fonts)
set -euo pipefail
cache=$(realpath -m "${1:-${XDG_CACHE_HOME:-$HOME/.cache}/myslemer/desktop-fonts}")
packages=(fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-noto-cjk)
conf=$cache/fonts.conf

if [ ! -f "$cache/.complete" ]; then
  rm -rf "$cache"
  mkdir -p "$cache/debs" "$cache/root" "$cache/fontconfig"
  echo "desktop_fonts: fetching ${packages[*]} (about 160 MB, once)" >&2
  (cd "$cache/debs" && apt-get download -qq -o APT::Sandbox::User="$(id -un)" "${packages[@]}")
  for deb in "$cache"/debs/*.deb; do dpkg-deb -x "$deb" "$cache/root"; done
  rm -rf "$cache/debs"
  # This machine's configuration, with the faces' folder and a cache folder
  # of its own first, where fontconfig writes the caches of that folder.
  cat >"$conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$cache/fontconfig</cachedir>
  <dir>$cache/root/usr/share/fonts</dir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
</fontconfig>
CONF
  FONTCONFIG_FILE=$conf fc-cache >/dev/null
  touch "$cache/.complete"
fi
echo "$conf $(FONTCONFIG_FILE=$conf fc-list | wc -l)"
