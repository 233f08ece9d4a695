#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Counts the instructions of start-up with callgrind, the figures to decide
# by: unlike the clock they come out the same on a busy machine. Each program
# runs under callgrind until the probe (first_paint_probe.cpp) reports its
# first frame, and again until it is ready with everything built; the probe
# ends it right there. Counts the main thread from the process's first
# instruction, the dynamic loader included. Prints a Markdown table; with
# KEEP=DIR it leaves the callgrind files there, for callgrind_annotate.
#
#   bench/profile.sh BUILD_DIR
#
# Needs valgrind; uses the caller's X display if DISPLAY is set, else starts a
# virtual one as bench/run.sh does.
set -euo pipefail
build=$(realpath "$1")
probe=$build/bench/libfirst_paint_probe.so
keep=${KEEP:-}

pids=()
scratch=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

wait_for() {  # wait_for DESCRIPTION COMMAND...: polls for up to 30 s (a busy machine)
  local what=$1; shift
  for _ in $(seq 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "profile: timed out waiting for $what" >&2
  exit 1
}

if [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=scripts/virtual-session.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../scripts/virtual-session.sh"
  start_virtual_session profile /dev/null
fi
unset QT_QPA_PLATFORM

# count NAME POINT PROGRAM [ARGUMENT]: millions of instructions of the main
# thread until POINT (first-frame or ready).
count() {
  local name=$1 point=$2; shift 2
  local out=$scratch/$name-$point
  MYSLEMER_PROBE_END_AT=$point LD_PRELOAD=$probe \
    valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out" "$@" \
    >/dev/null 2>&1 || true
  # The main thread's part is the file ending in -01.
  local file=$out-01
  [ -f "$file" ] || { echo "profile: $name did not reach $point" >&2; exit 1; }
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$file" "$keep/$name-$point.callgrind"
  awk '/^(summary|totals):/ { printf "%.1f\n", $2 / 1e6; exit }' "$file"
}

names=("myslemer" "bare window with one label" "bare Qt window")
commands=("$build/src/myslemer" "$build/bench/bare_window text" "$build/bench/bare_window")
declare -A figure
for i in "${!names[@]}"; do
  for point in first-frame ready; do
    echo "profile: ${names[$i]} to $point..." >&2
    # shellcheck disable=SC2086  # the command and its argument
    figure[$i,$point]=$(count "p$i" "$point" ${commands[$i]})
  done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "x %.2f", a / b }'; }
echo "| million instructions, main thread | ${names[0]} | ${names[1]} | ${names[2]} | ${names[0]} against ${names[1]} | ${names[0]} against ${names[2]} |"
echo "|---|---:|---:|---:|---:|---:|"
echo "| to the first frame | ${figure[0,first-frame]} | ${figure[1,first-frame]} | ${figure[2,first-frame]} | $(ratio "${figure[0,first-frame]}" "${figure[1,first-frame]}") | $(ratio "${figure[0,first-frame]}" "${figure[2,first-frame]}") |"
echo "| to ready, everything built | ${figure[0,ready]} | ${figure[1,ready]} | ${figure[2,ready]} | $(ratio "${figure[0,ready]}" "${figure[1,first-frame]}") of its first frame | $(ratio "${figure[0,ready]}" "${figure[2,first-frame]}") of its first frame |"
