#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer, as a person without administrator rights runs it: a silent
# install into the prefix, the Start-menu entry, the installed program
# started and ended through its taskbar button (exit code 0), and a silent
# uninstall that leaves no file and no registry key of the program. Run by
# scripts/windows-tests.sh in a Wine prefix of the run's own.
#
#   installer.sh INSTALLER.exe WINDOW_TREE_TEST.exe
set -euo pipefail
installer=$1 window_tree_test=$2
wine=${MYSLEMER_WINE:-wine64}
wineserver=${MYSLEMER_WINESERVER:-wineserver}
: "${WINEPREFIX:?the Wine prefix of the run}"
fail() {
  echo "installer: $*" >&2
  exit 1
}
user_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
folder=$user_dir/AppData/Local/Programs/Myslemer
menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Мыслемер
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Myslemer'
key_present() { "$wine" reg query "$1" >/dev/null 2>&1; }
# The keys under HKCU\Software, as reg lists them.
software_keys() { "$wine" reg query 'HKCU\Software' 2>/dev/null | tr -d '\r' | sort; }

keys_before=$(software_keys)
"$wine" "$installer" /S
"$wineserver" -w
[ -x "$folder/myslemer.exe" ] || [ -f "$folder/myslemer.exe" ] || fail "no $folder/myslemer.exe"
[ -f "$folder/COPYING.txt" ] && [ -f "$folder/Qt-LGPL-3.0.txt" ] || fail "the licences are missing"
[ -f "$menu/Мыслемер.lnk" ] || fail "no Start-menu entry Мыслемер in $menu"
key_present "$uninstall_key" || fail "no entry in the installed programs ($uninstall_key)"
# reg prints what is not ASCII as question marks; the registry's file keeps
# it as Wine escapes it (Мыслемер, code point by code point).
"$wineserver" -w
grep -aqF '"DisplayName"="\x41c\x44b\x441\x43b\x435\x43c\x435\x440"' "$WINEPREFIX/user.reg" ||
  fail "the installed programs do not name Мыслемер"
echo "installer: installed into $folder, Start-menu entry and uninstaller present"

# The installed program starts, stands as one taskbar button and ends with
# exit code 0 through its Close.
windows_path=$("$wine" winepath -w "$folder/myslemer.exe" 2>/dev/null | tr -d '\r')
MYSLEMER_PROGRAM="$windows_path" "$wine" "$window_tree_test" \
  --gtest_filter='States/WindowTreeTest.*/Idle' || fail "the installed program misbehaved"

"$wine" "$folder/Uninstall.exe" /S
"$wineserver" -w
# The uninstaller copies itself away and ends at once; its copy does the work.
for _ in $(seq 60); do [ -e "$folder" ] || break; sleep 0.5; done
[ ! -e "$folder" ] || fail "left behind: $(find "$folder" | head -n 5 | xargs)"
[ ! -e "$menu" ] || fail "left behind: $menu"
! key_present "$uninstall_key" || fail "left behind: $uninstall_key"
[ "$(software_keys)" = "$keys_before" ] ||
  fail "left behind under HKCU\\Software: $(comm -13 <(echo "$keys_before") <(software_keys) | xargs)"
echo "installer: uninstalled without a trace"
