#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# `make bench`: the start-up of the program against a bare Qt window with one
# label and an empty one on a virtual X server with a window manager, timed
# and counted in instructions (with callgrind, where valgrind is installed),
# then the Google Benchmark figures of the windows on Qt's offscreen
# platform. Prints the tables and writes them, with the machine they were
# taken on, to the given Markdown file. The program and the window with one
# label are timed a second time on this machine with a desktop's fonts
# (bench/desktop_fonts.sh, fetched once): the program's start-up is not to
# grow with the fonts a person installs. The file's last section, "The font
# configuration", holds figures taken by hand; it is kept as it is.
#
#   bench/run.sh BUILD_DIR [OUTPUT] [RUNS]
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "${2:-docs/benchmarks.md}")
runs=${3:-${BENCH_RUNS:-30}}
mkdir -p "$(dirname "$out")"


# shellcheck source=scripts/virtual-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/virtual-session.sh"
start_virtual_session bench "${BENCH_WM_LOG:-/dev/null}"

# The figures written by hand, kept from the file as it is.
kept_section=$(awk '/^## The font configuration$/ { keep = 1 } keep' "$out" 2>/dev/null || true)

# This machine with a desktop's fonts: a configuration that lists thousands
# of faces more, which a Qt program reads when it draws its first text.
read -r desktop_fonts desktop_faces < <("$(dirname "${BASH_SOURCE[0]}")/desktop_fonts.sh")
machine_faces=$(fc-list | wc -l)
rich="myslemer, a desktop's fonts"
label="bare window with one label"
rich_label="bare window with one label, a desktop's fonts"
targets=("--target=first-frame:$label:0.90" "--target=first-frame:$rich/$rich_label:0.70"
         "--target=first-frame:myslemer/$rich:1.05" "--target=first-frame:$rich/myslemer:1.05"
         "--target=ready:$label:1.30" "--target=memory:$label:2")
load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "bench: start-up, $runs runs of each program, taking turns..." >&2
"$build/bench/startup_bench" "$runs" "${targets[@]}" "myslemer=$build/src/myslemer" \
  "$rich=FONTCONFIG_FILE=$desktop_fonts $build/src/myslemer" \
  "$label=$build/bench/bare_window:text" \
  "$rich_label=FONTCONFIG_FILE=$desktop_fonts $build/bench/bare_window:text" \
  "bare Qt window=$build/bench/bare_window" >"$scratch/startup.md"
if command -v valgrind >/dev/null; then
  echo "bench: start-up in instructions (callgrind)..." >&2
  "$(dirname "${BASH_SOURCE[0]}")/profile.sh" "$build" >"$scratch/instructions.md"
else
  echo "(valgrind is not installed: no instruction counts)" >"$scratch/instructions.md"
fi
echo "bench: the windows on the offscreen platform (Google Benchmark)..." >&2
QT_QPA_PLATFORM='' "$build/bench/ui_bench" 2>/dev/null >"$scratch/ui.md"
# The paint counts come first in that output, the figures after them.
awk 'NF == 0 { exit } { print }' "$scratch/ui.md" >"$scratch/counts.md"
awk 'found { print } NF == 0 { found = 1 }' "$scratch/ui.md" >"$scratch/figures.md"

# The Windows program, where its build with the benchmark's programs is
# there (WINDOWS_BUILD, as `make test-windows` leaves it).
windows_build=${WINDOWS_BUILD:-}
if [ -n "$windows_build" ] && [ -f "$windows_build/bench/windows_first_frame.exe" ]; then
  "$(dirname "${BASH_SOURCE[0]}")/windows.sh" "$windows_build" "$runs" >"$scratch/windows.md"
else
  echo "Not measured in this run: \`make test-windows\` builds the Windows program and the" \
    "programs that time it." >"$scratch/windows.md"
fi

cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
build_type=$(awk -F= '/^CMAKE_BUILD_TYPE:/ { print $2 }' "$build/CMakeCache.txt")
{
  # The licence header of every file in the project, which reuse checks in
  # the page written, not here.
  # REUSE-IgnoreStart
  echo "<!--"
  echo "SPDX-FileCopyrightText: 2026 The Мыслемер developers"
  echo
  echo "SPDX-License-Identifier: GPL-3.0-or-later"
  echo "-->"
  # REUSE-IgnoreEnd
  echo
  echo "# Benchmarks"
  echo
  echo "Written by \`make bench\` (bench/run.sh) on $(date -u +%Y-%m-%d): $(nproc) cores of"
  echo "${cpu:-an unknown CPU}, Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), a $build_type build."
  echo "Figures of one machine at one time: compare the rows of one run, not runs of"
  echo "different days or machines."
  echo
  echo "## Start-up against the bare toolkit"
  echo
  echo "Xvfb 1024x768x24 with openbox. Each run is timed from just before the process is"
  echo "created to the moment its first frame has been painted and handed to the X server,"
  echo "and to the moment it is ready: the event that painted that frame has been handled,"
  echo "with everything the program does right after it, so the event loop is free to take"
  echo "input. A probe loaded into the process reports both (bench/first_paint_probe.cpp),"
  echo "with the number of windows built by then: the program builds its start window"
  echo "before the first frame and the rest of its window set right after it. The bare"
  echo "window with one label draws one word in the default font (bench/bare_window.cpp):"
  echo "the floor of any Qt window with text, as only text makes Qt read the font"
  echo "configuration. The bare Qt window is the same window empty, the toolkit's floor."
  echo "A bare window has nothing left to build after its first frame, so the program's"
  echo "ready time is set against the bare windows' first frames. Peak memory is the"
  echo "maximum resident set of the process until it was ready (wait4). Load average"
  echo "when the runs began: $load."
  echo
  echo "The program and the window with one label run a second time, taking turns with"
  echo "the others, on this machine with a desktop's fonts: its font configuration with"
  echo "the Noto faces that GNOME and KDE bring along added (bench/desktop_fonts.sh,"
  echo "through FONTCONFIG_FILE), $desktop_faces faces where the machine itself has $machine_faces. The program carries"
  echo "its six faces and reads none of the machine's (src/ui/fonts), so its start-up is"
  echo "to be the same on both, within 5 %, where a Qt window with text reads every face"
  echo "the configuration lists: its first frame is to come in at most x 0.90 of the"
  echo "window with one label's on the bare machine, and at most x 0.70 with a desktop's"
  echo "fonts."
  echo
  echo "The program's binary is $(stat -c %s "$build/src/myslemer" | awk '{ printf "%.1f MiB", $1 / 1048576 }'), of which its six faces are"
  echo "$(cat "$(dirname "${BASH_SOURCE[0]}")"/../data/fonts/*.ttf | wc -c | awk '{ printf "%.1f MiB", $1 / 1048576 }'), stored uncompressed and read in place."
  echo
  cat "$scratch/startup.md"
  echo
  echo "The same start-ups counted in instructions by callgrind (bench/profile.sh), from"
  echo "the first instruction, the dynamic loader's work included, until the probe's"
  echo "report, of the main thread and of all threads (Qt reads the X server's events on"
  echo "a thread of its own). Unlike the clock, these counts come out the same on a busy"
  echo "machine: decide by them, and read the times on a quiet one. They leave out the"
  echo "kernel's work (page faults, system calls), which the times include."
  echo
  cat "$scratch/instructions.md"
  echo
  echo "## The windows, on Qt's offscreen platform"
  echo
  echo "Google Benchmark, median of five repetitions (bench/ui_bench.cpp). A click's time"
  echo "includes the repaint it causes. Building a window excludes its owner, the taskbar"
  echo "entry; a pass needs a fresh window set, which is built with the clock stopped."
  echo
  cat "$scratch/figures.md"
  echo
  echo "## On Windows, under Wine"
  echo
  echo "The Windows program (\`make windows\`) and a bare Qt window with one label built"
  echo "the same way (bench/bare_window.cpp, the same static Qt and compiler), taking"
  echo "turns, in Wine 8 on Xvfb (bench/windows.sh). Seen from outside, as a person sees"
  echo "it: from just before the process is created until the middle of the window's"
  echo "client area shows something else than the desktop (bench/windows_first_frame.cpp)."
  echo "The label window draws with Qt's default engine on Windows, the program with"
  echo "FreeType from its carried faces."
  echo
  cat "$scratch/windows.md"
  echo
  echo "## What each Дальше repaints and creates"
  echo
  echo "One pass, counted by an event filter on the application (bench/paint_counter.h):"
  echo "a repaint is one run of paint events of the window's widgets, which Qt hands to"
  echo "the screen as one frame. bench/next_click_test.cpp asserts these counts under ctest."
  echo
  cat "$scratch/counts.md"
  if [ -n "$kept_section" ]; then
    echo
    echo "$kept_section"
  fi
} >"$out"
cat "$out"
echo "bench: wrote $out" >&2
