#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the program; without a display, says how to get one.
set -euo pipefail
program=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to show the windows on (DISPLAY is not set)." >&2
  echo "On a machine without a screen, run it on a virtual X server: xvfb-run -a $program" >&2
  exit 1
fi
exec "$program"
