#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt for Windows once, from Debian's own source of the Qt the Linux
# build uses, and prints the folder it is installed in. A later run with the
# same version and options prints the same folder at once.
#
#   scripts/windows-qt.sh            builds (if needed), prints the prefix
#   scripts/windows-qt.sh --prefix   prints the prefix it would use
#
# The cache lives in ${MYSLEMER_CACHE:-${XDG_CACHE_HOME:-~/.cache}/myslemer}:
# the installed Qt (about 115 MB) stays; the source and the build tree
# (about 4 GB while it builds) are removed once it is installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${MYSLEMER_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/myslemer}

# The Qt of the Linux build, whose host tools (moc, rcc, uic) the Windows
# build uses: the version must be the same.
version=$(dpkg-query -W -f '${source:Version}' qt6-base-dev)
upstream=${version%%+*}
upstream=${upstream#*:}

# Only what the program and its tests use: Core, Gui, Widgets, Test and the
# Windows platform plugin, static. Debian's source leaves out the tablet
# SDK header (wintab.h), so tablet events are off. OpenGL stays on: the
# 6.4 Windows platform plugin does not compile without it.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF
)
# Rebuilt when the version, the options or the compiler change.
key=$( { echo "$version"; printf '%s\n' "${options[@]}";
         x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1; } | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-mingw-$key

if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -x "$prefix/bin/qt-cmake" ] && [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/qt-build-$key
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# The source comes through apt from the machine's own Debian mirrors, as a
# deb-src list of this run's own: the machine's apt configuration, lists and
# caches are left as they were.
echo "windows-qt: fetching the source of qt6-base $version" >&2
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
  sort -u | sed 's/^/deb-src /' >"$apt_dir/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -qq
)
# apt's download user cannot write into a root's private folder.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update
apt-get "${apt_options[@]}" source --download-only "qt6-base=$version"
dpkg-source -x --skip-debianization qt6-base_*.dsc source >/dev/null

echo "windows-qt: configuring (a Qt for Windows build takes 20 to 40 minutes)" >&2
cmake -S source -B build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwToolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >configure.log
cmake --build build
rm -rf "$prefix"
cmake --install build >install.log
touch "$prefix/.complete"
cd /
rm -rf "$work"
echo "$prefix"
