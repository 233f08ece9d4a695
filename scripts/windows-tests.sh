#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the Windows build's tests (make test-windows) under Wine: a Wine
# prefix and a virtual X server of this run's own, the prefix's first start
# waited for, Wine's desktop as large as the screen (a virtual desktop, in
# which Wine manages the windows as Windows does, with its taskbar), then
# ctest in the cross build. Ends only the processes it started.
#
#   scripts/windows-tests.sh BUILD_DIR [CTEST_ARGUMENTS...]
#   scripts/windows-tests.sh BUILD_DIR --run COMMAND...   (make bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: windows-tests.sh BUILD_DIR [CTEST_ARGUMENTS...]}")
shift
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
server=""
finish() {
  "$wineserver" -k 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  [ -z "$server" ] || wait "$server" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# The first free display whose lock our own server holds.
unset DISPLAY
for number in $(seq 120 199); do
  [ -e "/tmp/.X$number-lock" ] && continue
  Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 100); do
    grep -qs "\b$server\b" "/tmp/.X$number-lock" && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  if grep -qs "\b$server\b" "/tmp/.X$number-lock"; then
    export DISPLAY=":$number"
    break
  fi
  kill "$server" 2>/dev/null || true
  server=""
done
[ -n "${DISPLAY:-}" ] || { echo "windows-tests: no free X display" >&2; exit 1; }

echo "windows-tests: starting Wine in $WINEPREFIX (the first start takes a while)" >&2
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
# Every program of the prefix on one desktop of the screen's size.
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
"$wineserver" -w

export MYSLEMER_WINE=$wine MYSLEMER_WINESERVER=$wineserver
if [ "${1:-}" = --run ]; then
  shift
  "$@"
else
  ctest --test-dir "$build" --output-on-failure "$@"
fi
