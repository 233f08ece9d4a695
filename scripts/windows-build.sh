#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the program for 64-bit Windows into BUILD_DIR with the Qt for
# Windows that scripts/windows-qt.sh builds (once), and makes the portable
# zip, the installer and the source zip beside them.
#
#   scripts/windows-build.sh BUILD_DIR [--tests]
#
# --tests builds the tests and the benchmark's programs too (make
# test-windows, make bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: windows-build.sh BUILD_DIR [--tests]}
tests=OFF
[ "${2:-}" = --tests ] && tests=ON
qt=$("$root/scripts/windows-qt.sh")
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwToolchain.cmake" \
  -DMYSLEMER_WINDOWS_QT="$qt" -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DMYSLEMER_QT_DEBIAN_VERSION="$(dpkg-query -W -f '${source:Version}' qt6-base-dev)" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$tests -DMYSLEMER_BUILD_TESTS=$tests \
  -DMYSLEMER_BUILD_BENCH=$tests
cmake --build "$build"
(cd "$build" && cpack >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The source the program was built from, which the zip's readme points to.
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$root" archive --format=zip --prefix="myslemer-$version/" \
    -o "$build/myslemer-$version-source.zip" HEAD
fi
ls -l "$build"/myslemer-*.zip "$build"/myslemer-*.exe
