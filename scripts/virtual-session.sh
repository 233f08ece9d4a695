# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the screenshot tour and the bench: a virtual X server on a free
# display of our own, with openbox on it and a D-Bus session bus of its own.
# Sourcing it gives the script a `scratch` folder and a `pids` array of the
# processes to end, both cleared away when the script exits, and
# `wait_for DESCRIPTION COMMAND...`.

pids=()
scratch=$(mktemp -d)
end_session() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap end_session EXIT

# wait_for DESCRIPTION COMMAND...: polls for up to 30 s (a busy machine). On a
# time-out, runs the sourcing script's `describe_session`, if it has one, and
# ends the script.
wait_for() {
  local what=$1; shift
  for _ in $(seq 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "$(basename "$0" .sh): timed out waiting for $what" >&2
  if declare -F describe_session >/dev/null; then describe_session >&2; fi
  exit 1
}

# start_virtual_session NAME WM_LOG: exports DISPLAY and
# DBUS_SESSION_BUS_ADDRESS once the window manager is ready; NAME prefixes
# the error messages.
start_virtual_session() {
  local name=$1 wm_log=$2 number server
  unset DISPLAY
  start_session_bus "$name"
  # The first free number whose lock our own server holds.
  for number in $(seq 100 199); do
    [ -e "/tmp/.X$number-lock" ] && continue
    # -noreset: the readiness probes connect and leave; a server that reset
    # each time could drop the window manager as it connects.
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 100); do
      grep -qs "\b$server\b" "/tmp/.X$number-lock" && break
      kill -0 "$server" 2>/dev/null || break
      sleep 0.05
    done
    if grep -qs "\b$server\b" "/tmp/.X$number-lock"; then
      pids+=("$server")
      export DISPLAY=":$number"
      break
    fi
    kill "$server" 2>/dev/null || true
  done
  [ -n "${DISPLAY:-}" ] || { echo "$name: no free X display" >&2; exit 1; }
  unset QT_QPA_PLATFORM
  wait_for "the X server" xdpyinfo
  # With its theme and fonts named, not the machine's (scripts/openbox-rc.xml).
  openbox --sm-disable --config-file "$(dirname "${BASH_SOURCE[0]}")/openbox-rc.xml" \
    >"$wm_log" 2>&1 &
  pids+=($!)
  # Openbox names its theme on the root window once it has started up; a
  # window mapped before that may never be managed.
  wait_for "the window manager" sh -c 'xprop -root _OB_THEME | grep -q "="'
}

# start_session_bus NAME: a bus like a desktop session's, for the programs of
# this session alone (scripts/session-bus.conf), at $scratch/session-bus.
# Qt's accessibility bridge asks the session bus whether a screen reader
# runs. Without an address, libdbus would start a bus through dbus-launch
# where dbus-x11 is installed, one that outlives the program (and under
# strace keeps the trace open); with the caller's address, the program would
# meet whatever runs on the user's desktop.
start_session_bus() {
  local name=$1 socket=$scratch/session-bus
  command -v dbus-daemon >/dev/null ||
    { echo "$name: dbus-daemon is missing (scripts/install-deps.sh test installs it)" >&2; exit 1; }
  dbus-daemon --nofork --nopidfile --address="unix:path=$socket" \
    --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" >/dev/null 2>&1 &
  pids+=($!)
  wait_for "the session bus" test -S "$socket"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$socket"
  # A desktop's accessibility bus, named directly, would bypass it.
  unset AT_SPI_BUS_ADDRESS
}
