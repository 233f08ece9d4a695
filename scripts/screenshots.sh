#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshot tour: runs the program on a virtual X server with a
# window manager, drives it through its screens and writes one PNG per
# screen into the given folder (docs/screenshots by default). With
# TOUR_MANIFEST set to a file name, it also lists there what each picture
# shows (see shot below), one line per picture. The question bank's facts
# come from the build's question_table (QUESTION_TABLE names another).
set -euo pipefail
unset DISPLAY
program=$(realpath "$1")
out=$(realpath -m "${2:-docs/screenshots}")
mkdir -p "$out"

# Each question's option count and keyed option, as the program holds them.
question_table=${QUESTION_TABLE:-$(dirname "$program")/../tests/question_table}
if [ ! -x "$question_table" ]; then
  echo "screenshots: $question_table is missing; build the target question_table" >&2
  exit 1
fi
option_count=() keyed=()
while read -r k count key; do
  option_count[k]=$count
  keyed[k]=$key
done < <("$question_table")

# With TOUR_DEBUG set, a time-out also shows what is on the screen.
describe_session() {
  [ -n "${TOUR_DEBUG:-}" ] || return 0
  echo "DISPLAY=$DISPLAY"; wmctrl -lG; xprop -root | grep -E "SUPPORTING|ACTIVE|CLIENT_LIST"
  xdotool search --name . 2>/dev/null | while read -r w; do echo "$w $(xdotool getwindowname "$w")"; xwininfo -id "$w" | grep 'Map State'; done
}
# shellcheck source=scripts/virtual-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual-session.sh"
start_virtual_session screenshots "${TOUR_WM_LOG:-/dev/null}"

"$program" >"${TOUR_LOG:-/dev/null}" 2>&1 &
program_pid=$!
pids+=("$program_pid")

window() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
wait_title() { wait_for "the window \"$1\"" sh -c "xdotool search --onlyvisible --name '^$1\$' | grep -q ."; }
# The window manager's frame around a client: its ancestor just below the root.
frame_of() {
  local id=$1 parent
  while parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ {print $4}') &&
        [ "$parent" != "$(xwininfo -root | awk '/Window id:/ {print $4}')" ]; do
    id=$parent
  done
  echo "$id"
}
origin_and_size() {  # the window's top-left on the screen and its size
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                           /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
shot() {  # shot NAME TITLE: the window titled TITLE, frame included
  sleep 0.3  # let the last repaint reach the server
  local client frame
  client=$(window "$2")
  frame=$(frame_of "$client")
  import -silent -window "$frame" "$out/$1.png"
  if [ -n "${TOUR_MANIFEST:-}" ]; then
    # What was taken: the picture, the title of the window in it, the title of
    # the active window, where the client area lies in the picture, and the
    # sizes of the window's icon.
    local fx fy cx cy cw ch icons
    read -r fx fy _ _ < <(origin_and_size "$frame")
    read -r cx cy cw ch < <(origin_and_size "$client")
    icons=$(xprop -id "$client" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | xargs)
    printf '%s\t%s\t%s\t%d %d %d %d\t%s\n' "$1.png" "$(xdotool getwindowname "$client")" \
      "$(xdotool getactivewindow getwindowname)" $((cx - fx)) $((cy - fy)) "$cw" "$ch" "$icons" \
      >>"$TOUR_MANIFEST"
  fi
  echo "wrote $out/$1.png"
}
click() {  # click TITLE X Y: a click at client coordinates of the window
  xdotool mousemove --window "$(window "$1")" "$2" "$3" click 1
  sleep 0.1
}
next_page() {  # next_page K: Дальше on question page K
  local x=160
  [ "$1" -ge 10 ] && x=165
  click "Вопросы: $1/19" "$x" 222
}
option_y() {  # option_y QUESTION OPTION: the middle of that option's row
  if [ "${option_count[$1]}" -eq 2 ]; then
    echo $((120 + 32 * ($2 - 1) + 11))
  else
    echo $((112 + 24 * ($2 - 1) + 11))
  fi
}

wait_title "Мыслемер"
wait_for "the focus on the start window" sh -c 'xdotool getactivewindow getwindowname | grep -q "^Мыслемер$"'
sleep 0.5  # the focus frame is drawn once the window is active
shot 1-start-window "Мыслемер"

# A first pass without touching any option.
click "Мыслемер" 144 263
wait_title "Вопросы: 1/19"
shot 2-question-1 "Вопросы: 1/19"
for k in $(seq 1 18); do
  next_page "$k"
  wait_title "Вопросы: $((k + 1))/19"
  [ "$k" -eq 7 ] && shot 3-question-8 "Вопросы: 8/19"
done
shot 4-question-19 "Вопросы: 19/19"
next_page 19
wait_title "Результат"
shot 5-result-untouched "Результат"
click "Результат" 160 222

# A second pass with the keyed option on every page.
wait_for "the start window" sh -c "! xdotool search --onlyvisible --name '^Результат\$' | grep -q ."
click "Мыслемер" 144 263
for k in $(seq 1 19); do
  wait_title "Вопросы: $k/19"
  click "Вопросы: $k/19" 40 "$(option_y "$k" "${keyed[$k]}")"
  next_page "$k"
done
wait_title "Результат"
shot 6-result-keyed "Результат"
click "Результат" 160 222

wait_for "the start window" sh -c "! xdotool search --onlyvisible --name '^Результат\$' | grep -q ."
click "Мыслемер" 224 263
wait_title "Об авторе"
shot 7-about-window "Об авторе"
click "Об авторе" 230 204
click "Мыслемер" 304 263
wait "$program_pid"
