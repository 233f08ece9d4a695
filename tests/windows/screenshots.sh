#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program's three windows against the Linux build's screenshots
# (the tour's, docs/screenshots): the start window, the quiz window on its
# first page and the about window, client area for client area, first as
# Wine starts, then under a person's settings that change other programs'
# looks. Run by scripts/windows-tests.sh, which gives Wine a desktop of the
# screen's size.
#
#   screenshots.sh PROGRAM.exe REFERENCE_DIR OUT_DIR
set -euo pipefail
program=$1 reference=$2 out=$3
mkdir -p "$out"
wine=${MYSLEMER_WINE:-wine64}
wineserver=${MYSLEMER_WINESERVER:-wineserver}
screen_width=1024 screen_height=768

# The client area of a window of outer size OW x OH, centred on the screen,
# with a frame of BORDER pixels on each side and a caption of CAPTION pixels
# above: "WxH+X+Y".
client_of() {
  local ow=$1 oh=$2 cw=$3 ch=$4
  local border=$(((ow - cw) / 2))
  local caption=$((oh - ch - 2 * border))
  echo "${cw}x${ch}+$(((screen_width - ow) / 2 + border))+$(((screen_height - oh) / 2 + border + caption))"
}
# The same area of a Linux screenshot, whose frame (openbox's) differs.
reference_client() {
  local picture=$1 cw=$2 ch=$3 pw ph
  read -r pw ph < <(identify -format '%w %h' "$picture")
  local border=$(((pw - cw) / 2))
  echo "${cw}x${ch}+${border}+$((ph - ch - border))"
}
# compare_shot NAME PICTURE OW OH CW CH: waits up to 30 s for the screen to
# show the client area as the reference does; records the differing pixels.
failed=0
compare_shot() {
  local name=$1 picture=$reference/$2 ow=$3 oh=$4 cw=$5 ch=$6 differing=""
  convert "$picture" -crop "$(reference_client "$picture" "$cw" "$ch")" +repage \
    "$out/$name-linux.png"
  for _ in $(seq 60); do
    import -silent -window root -crop "$(client_of "$ow" "$oh" "$cw" "$ch")" +repage \
      "$out/$name-windows.png"
    differing=$(compare -metric AE "$out/$name-linux.png" "$out/$name-windows.png" \
      "$out/$name-difference.png" 2>&1 >/dev/null || true)
    [ "$differing" = 0 ] && break
    sleep 0.5
  done
  echo "$name: $differing pixels differ from the Linux build's"
  [ "$differing" = 0 ] || failed=1
}
click() {  # click X Y on the screen, then the pointer out of the way: the
  # windows stand 4 pixels further in than under the tour's window manager,
  # and a button under the pointer would be drawn hovered
  xdotool mousemove "$1" "$2" click 1 mousemove 0 0
}
run_program() {
  # The pointer away from the windows, as on the tour's fresh screen.
  xdotool mousemove 0 0
  "$wine" "$program" >/dev/null 2>&1 &
}
end_program() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}

# The start window's client area is the whole window (it draws its own
# border); its buttons stand in the row at y 263.
start_x=$(((screen_width - 360) / 2)) start_y=$(((screen_height - 288) / 2))
tour() {  # tour SUFFIX: the three windows, each compared
  run_program
  compare_shot "start$1" 1-start-window.png 360 288 360 288
  click $((start_x + 144)) $((start_y + 263))
  compare_shot "quiz$1" 2-question-1.png 327 272 319 245
  end_program
  run_program
  compare_shot "start-again$1" 1-start-window.png 360 288 360 288
  click $((start_x + 224)) $((start_y + 263))
  compare_shot "about$1" 7-about-window.png 284 251 276 224
  end_program
}
tour ""

# Again with a person's settings that change other programs: the dark
# mode, ClearType, larger text, and the classic colours of a high-contrast
# scheme (white text on black windows and buttons).
setting() { "$wine" reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1; }
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
setting "$personalize" AppsUseLightTheme REG_DWORD 0
setting "$personalize" SystemUsesLightTheme REG_DWORD 0
setting 'HKCU\Control Panel\Desktop' FontSmoothing REG_SZ 2
setting 'HKCU\Control Panel\Desktop' FontSmoothingType REG_DWORD 2
setting 'HKCU\Software\Microsoft\Accessibility' TextScaleFactor REG_DWORD 150
for colour in Window ButtonFace Menu; do setting 'HKCU\Control Panel\Colors' "$colour" REG_SZ "0 0 0"; done
for colour in WindowText ButtonText MenuText; do
  setting 'HKCU\Control Panel\Colors' "$colour" REG_SZ "255 255 255"
done
"$wineserver" -w
tour "-settings"
exit "$failed"
