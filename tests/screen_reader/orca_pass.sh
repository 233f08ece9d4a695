#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program heard through Orca: a virtual X session with its own session
# bus and accessibility bus, Orca writing everything it says to SPEECH_LOG,
# and the program driven through four passes and the about window:
#   untouched  nothing chosen, Дальше pressed with Space;
#   review     the keyed option chosen by Orca's screen review and its click,
#              Space on Дальше;
#   toggle     the option after the keyed one chosen through the options'
#              accessible Toggle action, by a client that holds Дальше's
#              accessible object and then presses Дальше through it;
#   mouse      the bottom option and Дальше clicked with the mouse.
# Usage: orca_pass.sh PROGRAM SPEECH_LOG (QUESTION_TABLE names the question
# table; by default the build's).
#
# Before each step the script waits until Orca has said the page it is on,
# so that what Orca says belongs to the page on the screen. A time-out ends
# the script with an error that says what it waited for and what Orca said
# last; if Orca itself has ended, it says that instead, with Orca's own
# words.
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
declare -A option_text=()
while read -r k i text; do option_text[$k,$i]=$text; done < <("$question_table" --options)

describe_session() {
  if [ -n "${orca_pid:-}" ] && ! kill -0 "$orca_pid" 2>/dev/null; then
    echo "Orca is no longer running: it ended on its own. Its last words:"
    grep -av 'SPEECH OUTPUT' "$speech_log" | tail -n 15
    return
  fi
  echo "Orca said:"
  grep -a 'SPEECH OUTPUT' "$speech_log" | tail -n 20
}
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
# asks pgrep(1) about (pgrep -u UID -x orca): the person's own screen reader,
# or the one of a run before that is still ending. This one has a display,
# buses, home and runtime folder of its own (so a speech-dispatcher of its
# own too) and meets neither; its pgrep finds none, and it runs beside them.
mkdir -p "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/pgrep"
chmod +x "$scratch/bin/pgrep"
# Orca writes its debug file through a buffer that it flushes only now and
# then; to a terminal it writes line by line. So it runs on a terminal of
# script(1)'s, which copies each line to the file at once.
script -qfc "PATH='$scratch/bin':\$PATH exec orca --debug-file=/dev/tty >/dev/null 2>&1" \
  "$speech_log" </dev/null >/dev/null 2>&1 &
pids+=($!)
script_pid=$!
wait_for "Orca to start" pgrep -P "$script_pid"
orca_pid=$(pgrep -P "$script_pid")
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
# presses Дальше and Закрыть.
press() { xdotool key space; }
# hand_click TITLE X Y: a click of the mouse at client coordinates of the
# window, the button held a moment, as a hand holds it. (A click that
# presses and releases in the same instant can reach Orca only after the
# program has moved on to the next page: Orca then finds the next page's
# Дальше focused under the pointer, takes it as known and leaves the page
# unsaid.)
hand_click() {
  xdotool mousemove --window "$(window "$1")" "$2" "$3" mousedown 1 sleep 0.15 mouseup 1
}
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
# choose OPTION COMMAND...: runs the command that chooses OPTION (its text),
# then waits until Orca has said the choice, with Дальше, which has the focus.
choose() {
  local choice before
  choice="«$1»"
  shift
  before=$(count_said "$choice")
  "$@"
  wait_for "Orca to say the choice $choice" said_more "$choice" "$before"
}
# review_top: Orca's screen review from the top of the window (Orca+KP_Home
# in flat review), where the question begins; then out of flat review.
review_top() {
  orca_key KP_Subtract
  orca_command KP_Home
  orca_key KP_Subtract
}
# review_click K N: chooses option N of page K as a person does with
# Orca's screen review (desktop layout): into flat review, where the review
# starts on the focused Дальше, up a line per option from the bottom one,
# and a click on the reviewed item (the focus then comes back to Дальше,
# which ends flat review). The pointer rests where Orca clicks first: Orca
# warps the pointer and presses at once, and when the pointer has not yet
# moved as it reads it back, clicks again elsewhere on the option; under
# Xvfb the press may even come where the pointer was.
review_click() {
  # shellcheck disable=SC2046  # the point's two coordinates
  xdotool mousemove --window "$(window "$(question_title "$1")")" $(option_point "$1" "$2")
  orca_key KP_Subtract
  for _ in $(seq "$2" "${option_count[$1]}"); do orca_key KP_Home; done
  orca_key KP_Divide
}
# held_toggle N: chooses option N of the page on the screen through its
# Toggle action, as a client that holds Дальше's accessible object from
# before the choice: once Orca has said the choice, that same object presses
# Дальше (choose_option.py).
held_toggle() {
  coproc chooser { "$here/choose_option.py" "$1"; }
  local said
  read -r said <&"${chooser[0]}" || { echo "orca_pass: choose_option.py failed" >&2; exit 1; }
  [ "$said" = checked ] || { echo "orca_pass: choose_option.py: $said" >&2; exit 1; }
}
held_presses=0
press_held() {
  echo press >&"${chooser[1]}"
  wait "$chooser_PID" || { echo "orca_pass: Дальше's held object could not press it" >&2; exit 1; }
  held_presses=$((held_presses + 1))
}
# Where the mouse clicks on a page, in the quiz window's client area: an
# option at its left edge, halfway down (where Orca's review clicks it), and
# Дальше in its middle.
option_point() {  # option_point K N: "X Y" of option N of page K
  local tops
  if [ "${option_count[$1]}" -eq 2 ]; then tops=(120 152); else tops=(112 136 160); fi
  echo "32 $((tops[$2 - 1] + 11))"
}
next_point() {  # next_point K: "X Y" of Дальше on page K
  if [ "$1" -lt 10 ]; then echo "155 222"; else echo "160 222"; fi
}
pass() {  # pass untouched|review|toggle|mouse (see the top of the script)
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
  local k chosen
  for k in $(seq 1 19); do
    wait_said "Вопросы: $k/19. "
    case $1 in
      untouched) press ;;
      review)
        review_top
        chosen=${keyed[$k]}
        choose "${option_text[$k,$chosen]}" review_click "$k" "$chosen"
        press
        ;;
      toggle)
        chosen=$((keyed[k] % option_count[k] + 1))
        choose "${option_text[$k,$chosen]}" held_toggle "$chosen"
        press_held
        ;;
      mouse)
        chosen=${option_count[$k]}
        # shellcheck disable=SC2046  # the point's two coordinates
        choose "${option_text[$k,$chosen]}" hand_click "$(question_title "$k")" \
          $(option_point "$k" "$chosen")
        # shellcheck disable=SC2046
        hand_click "$(question_title "$k")" $(next_point "$k")
        ;;
    esac
  done
  wait_said "Результат. "
  if [ "$1" = mouse ]; then hand_click "Результат" 160 222; else press; fi
  wait_said "Мыслемер frame"
}
question_title() { echo "Вопросы: $1/19"; }

wait_said "Мыслемер frame"
wait_said "Выход push button"
pass untouched
pass review
pass toggle
echo "orca_pass: held Дальше pressed on $held_presses pages"
pass mouse
click "Мыслемер" 224 263
wait_said "Делал: "
click "Об авторе" 230 204
wait_said "Мыслемер frame"
click "Мыслемер" 304 263
wait "$program_pid"
