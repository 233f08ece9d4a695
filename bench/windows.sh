#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows row of `make bench`: the Windows program's first frame under
# Wine against a bare Qt window with one label built the same way (the same
# static Qt, the same compiler), taking turns in one run, in a Wine prefix
# and on a virtual X server of the run's own; then the sizes of the program
# and of its installer. Prints Markdown.
#
#   bench/windows.sh WINDOWS_BUILD_DIR [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
runs=${2:-20}
echo "bench: the Windows program under Wine, $runs runs of each..." >&2
"$root/scripts/windows-tests.sh" "$build" --run bash -c '"$MYSLEMER_WINE" "$@" 2>/dev/null' wine \
  "$build/bench/windows_first_frame.exe" "$runs" \
  "bare window with one label=$build/bench/bare_window.exe:text" "myslemer=$build/src/myslemer.exe" 2>/dev/null | tr -d '\r'
size() { stat -c %s "$1" | awk '{ printf "%.1f MiB", $1 / 1048576 }'; }
installer=$(ls "$build"/myslemer-*-windows-x64.exe 2>/dev/null | head -n 1)
echo
echo "| file | size |"
echo "|---|---|"
echo "| myslemer.exe, stripped, in the zip and the installer | $(unzip -p "$build"/myslemer-*-windows-x64.zip '*/myslemer.exe' | wc -c | awk '{ printf "%.1f MiB", $1 / 1048576 }') |"
echo "| the installer, $(basename "$installer") | $(size "$installer") |"
echo "| the portable zip | $(size "$(ls "$build"/myslemer-*-windows-x64.zip | head -n 1)") |"
