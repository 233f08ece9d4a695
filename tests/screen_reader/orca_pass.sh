#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program heard through Orca: a virtual X session with its own session
# bus and accessibility bus, Orca writing everything it says to SPEECH_LOG,
# and the program driven through a pass with nothing changed, a pass with the
# keyed option chosen on every page by Orca's screen review and its click, a
# pass with the option after it chosen through the options' accessible
# Toggle action, and the about window. Usage: orca_pass.sh PROGRAM SPEECH_LOG
# (QUESTION_TABLE names the question table; by default the build's).
#
# Before each step the script waits until Orca has said the page it is on,
# so that what Orca says belongs to the page on the screen; a time-out ends
# the script with an error.
set -euo pipefail
unset DISPLAY
program=$(realpath "$1")
speech_log=$(realpath -m "$2")
here=$(dirname "${BASH_SOURCE[0]}")
question_table=${QUESTION_TABLE:-$(dirname "$program")/../tests/question_table}
option_count=() keyed=()
while read -r k count key; do
  option_count[k]=$count
  keyed[k]=$key
done < <("$question_table")

describe_session() { echo "Orca said:"; grep -a 'SPEECH OUTPUT' "$speech_log" | tail -n 20; }
# shellcheck source=scripts/virtual-session.sh
source "$here/../../scripts/virtual-session.sh"
start_virtual_session orca_pass /dev/null

# A home of the session's own: speech-dispatcher speaks into libao's null
# device (without a sound card it would block in its first utterance), and
# the desktop's settings live in a key file, where the accessibility bus
# reads that a screen reader runs.
home=$scratch/home
mkdir -p "$home/.config/speech-dispatcher" "$scratch/runtime"
chmod 700 "$scratch/runtime"
echo default_driver=null >"$home/.libao"
cat >"$home/.config/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
  XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$scratch/runtime GSETTINGS_BACKEND=keyfile

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
a11y_bus() {
  gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m "$@"
}
wait_for "the accessibility bus" a11y_bus org.a11y.Bus.GetAddress
: >"$speech_log"
# Orca will not start while another Orca of the same user runs, which it
# asks pgrep(1) about: the person's own screen reader, or the one of a run
# before that is still ending. This one has a session of its own and meets
# neither, so its pgrep finds none.
mkdir -p "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/pgrep"
chmod +x "$scratch/bin/pgrep"
# Orca writes its debug file through a buffer that it flushes only now and
# then; to a terminal it writes line by line. So it runs on a terminal of
# script(1)'s, which copies each line to the file at once.
script -qfc "PATH='$scratch/bin':\$PATH exec orca --debug-file=/dev/tty >/dev/null 2>&1" \
  "$speech_log" </dev/null >/dev/null 2>&1 &
pids+=($!)
wait_for "Orca to start" pgrep -P "$!"
orca_pid=$(pgrep -P "$!")
pids+=("$orca_pid")
# Orca takes a moment to end; the script ends after it, so that nothing of
# the session outlives the test.
orca_ended() { ! kill -0 "$orca_pid" 2>/dev/null; }
trap 'end_session; wait_for "Orca to end" orca_ended' EXIT
said() { grep -aF "SPEECH OUTPUT: '$1" "$speech_log"; }
wait_for "Orca" said "Screen reader on."
# Orca's own speech-dispatcher, which would outlive it.
speechd_pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
[ -n "$speechd_pid" ] && pids+=("$speechd_pid")
# What a desktop does when it starts its screen reader; Qt programs turn
# their accessibility on when they see it.
a11y_bus org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<true>" >/dev/null

"$program" >/dev/null 2>&1 &
program_pid=$!
pids+=("$program_pid")

window() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
click() {  # click TITLE X Y: a click at client coordinates of the window
  xdotool mousemove --window "$(window "$1")" "$2" "$3" click 1
}
# wait_said TEXT: until Orca has said an utterance beginning with TEXT more
# often than the last time we asked.
declare -A heard=()
count_said() { grep -acF "SPEECH OUTPUT: '$1" "$speech_log" || true; }
said_more() { [ "$(count_said "$1")" -gt "$2" ]; }
wait_said() {
  wait_for "Orca to say \"$1\"" said_more "$1" "${heard[$1]:-0}"
  heard[$1]=$(count_said "$1")
}
# press: Space on the focused button, as a person who hears the screen
# presses Дальше and Закрыть. (A click of the mouse would also reach Orca as
# a mouse event, which it may handle only once the next page has the focus,
# taking that focus as known and leaving the page unsaid.)
press() { xdotool key space; }
# orca_key KEY: a key to Orca, and a wait until Orca has done with it.
handled() { grep -acF '^^^^^ CONSUME ATSPI_KEY_PRESSED_EVENT' "$speech_log" || true; }
handled_more() { [ "$(handled)" -gt "$1" ]; }
orca_key() {
  local before
  before=$(handled)
  xdotool key "$1"
  wait_for "Orca to handle $1" handled_more "$before"
}
# orca_command KEY: KEY with the Orca modifier (Insert) held.
orca_command() {
  xdotool keydown Insert
  orca_key "$1"
  xdotool keyup Insert
}
# choose COMMAND...: runs the command that chooses an option, then waits
# until Orca has said the choice with Дальше, which has the focus.
choose() {
  local before
  before=$(count_said "Дальше push button.")
  "$@"
  wait_for "Orca to say the choice" said_more "Дальше push button." "$before"
}
# review_top: Orca's screen review from the top of the window (Orca+KP_Home
# in flat review), where the question begins; then out of flat review.
review_top() {
  orca_key KP_Subtract
  orca_command KP_Home
  orca_key KP_Subtract
}
# review_click N COUNT: chooses option N of COUNT as a person does with
# Orca's screen review (desktop layout): into flat review, where the review
# starts on the focused Дальше, up a line per option from the bottom one,
# and a click on the reviewed item (the focus then comes back to Дальше,
# which ends flat review).
review_click() {
  orca_key KP_Subtract
  for _ in $(seq "$1" "$2"); do orca_key KP_Home; done
  orca_key KP_Divide
}
pass() {  # pass untouched|review|toggle: no choice; the question read and
          # the keyed option chosen by Orca's review; the option after the
          # keyed one by Toggle
  if [ "$1" = review ]; then
    # Старт by the review's click: Старт begins the last line, which the
    # review's end (Orca+keypad 9) is on; the line above (keypad 7) and
    # the line below (keypad 9) lead to its beginning.
    orca_key KP_Subtract
    orca_command KP_Page_Up
    orca_key KP_Home
    orca_key KP_Page_Up
    orca_key KP_Divide
  else
    click "Мыслемер" 144 263
  fi
  for k in $(seq 1 19); do
    wait_said "Вопросы: $k/19. "
    case $1 in
      review)
        review_top
        choose review_click "${keyed[$k]}" "${option_count[$k]}"
        ;;
      toggle) choose "$here/choose_option.py" $((keyed[k] % option_count[k] + 1)) ;;
    esac
    press
  done
  wait_said "Результат. "
  press
  wait_said "Мыслемер frame"
}

wait_said "Мыслемер frame"
wait_said "Выход push button"
pass untouched
pass review
pass toggle
click "Мыслемер" 224 263
wait_said "Делал: "
click "Об авторе" 230 204
wait_said "Мыслемер frame"
click "Мыслемер" 304 263
wait "$program_pid"
