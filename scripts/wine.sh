#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program of the cross build under Wine: the build's own
# steps (the emulator the toolchain names) and the tests (ctest, through the
# same emulator). The Wine prefix is WINEPREFIX, or one kept for the build's
# steps in the cache; it is made on first use, with neither the Mono nor the
# Gecko installer, and waited for.
#
#   scripts/wine.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
cache=${MYSLEMER_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/myslemer}
export WINEPREFIX=${WINEPREFIX:-$cache/wine-build}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1 || true
  WINEPREFIX=$WINEPREFIX "$wineserver" -w
fi
exec "$wine" "$@"
