#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Counts the instructions of start-up with callgrind, the figures to decide
# by: unlike the clock they come out the same on a busy machine. Each program
# runs under callgrind until the probe (first_paint_probe.cpp) reports its
# first frame, and again until it is ready with everything built; the probe
# ends it right there. Counts from the process's first instruction, the
# dynamic loader included: the main thread, and all threads together (a
# program may work on more than one; Qt reads the X server's events on a
# thread of its own). Prints a Markdown table; with KEEP=DIR it leaves the
# callgrind files there (one per thread), for callgrind_annotate.
#
#   bench/profile.sh BUILD_DIR
#
# Needs valgrind; uses the caller's X display if DISPLAY is set, else starts a
# virtual one as bench/run.sh does.
set -euo pipefail
build=$(realpath "$1")
probe=$build/bench/libfirst_paint_probe.so
keep=${KEEP:-}

# shellcheck source=scripts/virtual-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/virtual-session.sh"
if [ -z "${DISPLAY:-}" ]; then start_virtual_session profile /dev/null; fi
unset QT_QPA_PLATFORM

# count NAME POINT [VARIABLE=VALUE]... PROGRAM [ARGUMENT]: millions of
# instructions until POINT (first-frame or ready), of the main thread and of
# all threads: "MAIN ALL".
count() {
  local name=$1 point=$2; shift 2
  local out=$scratch/$name-$point
  local environment=()
  while [[ $1 == *=* ]]; do environment+=("$1"); shift; done
  env "${environment[@]}" MYSLEMER_PROBE_END_AT="$point" LD_PRELOAD="$probe" \
    valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out" "$@" \
    >/dev/null 2>&1 || true
  # One file per thread; the main thread's ends in -01.
  [ -f "$out-01" ] || { echo "profile: $name did not reach $point" >&2; exit 1; }
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    for file in "$out"-*; do cp "$file" "$keep/$name-$point.callgrind${file#"$out"}"; done
  fi
  awk '/^(summary|totals):/ { total += $2; if (FILENAME ~ /-01$/) main = $2; nextfile }
       END { printf "%.1f %.1f\n", main / 1e6, total / 1e6 }' "$out"-*
}

# The program and the window with one label again with a desktop's fonts
# (bench/desktop_fonts.sh).
read -r desktop_fonts _ < <("$(dirname "${BASH_SOURCE[0]}")/desktop_fonts.sh")
names=("myslemer" "myslemer, a desktop's fonts" "bare window with one label"
       "bare window with one label, a desktop's fonts" "bare Qt window")
commands=("$build/src/myslemer" "FONTCONFIG_FILE=$desktop_fonts $build/src/myslemer"
          "$build/bench/bare_window text" "FONTCONFIG_FILE=$desktop_fonts $build/bench/bare_window text"
          "$build/bench/bare_window")
# shellcheck disable=SC2034  # read through the name reference in row
declare -A main all
for i in "${!names[@]}"; do
  for point in first-frame ready; do
    echo "profile: ${names[$i]} to $point..." >&2
    # shellcheck disable=SC2086  # the command and its argument
    read -r "main[$i,$point]" "all[$i,$point]" < <(count "p$i" "$point" ${commands[$i]})
  done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "x %.2f", a / b }'; }
# row LABEL ARRAY POINT: one row of the table. The program to POINT against
# itself with a desktop's fonts to the same point, and against the bare
# windows' first frames on the same fonts: they have nothing more to build.
row() {
  local label=$1 point=$3 i line
  local -n figures=$2
  line="| $label |"
  for i in "${!names[@]}"; do line+=" ${figures[$i,$point]} |"; done
  line+=" $(ratio "${figures[0,$point]}" "${figures[1,$point]}") |"
  line+=" $(ratio "${figures[0,$point]}" "${figures[2,first-frame]}") |"
  line+=" $(ratio "${figures[1,$point]}" "${figures[3,first-frame]}") |"
  line+=" $(ratio "${figures[0,$point]}" "${figures[4,first-frame]}") |"
  echo "$line"
}
header="| million instructions |"
for name in "${names[@]}"; do header+=" $name |"; done
header+=" ${names[0]} against ${names[1]} | ${names[0]} against ${names[2]} |"
header+=" ${names[1]} against ${names[3]} | ${names[0]} against ${names[4]} |"
echo "$header"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
row "to the first frame, main thread" main first-frame
row "to the first frame, all threads" all first-frame
row "to ready, everything built, main thread" main ready
row "to ready, everything built, all threads" all ready
