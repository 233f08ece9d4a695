# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the screenshot tour and the bench: a virtual X server on a free
# display of our own, with openbox on it. Uses the caller's `pids` array (the
# processes it ends on exit) and its `wait_for DESCRIPTION COMMAND...`.

# start_virtual_session NAME WM_LOG: exports DISPLAY once the window manager
# is ready; NAME prefixes the error messages.
start_virtual_session() {
  local name=$1 wm_log=$2 number server
  unset DISPLAY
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
  openbox --sm-disable >"$wm_log" 2>&1 &
  pids+=($!)
  # Openbox names its theme on the root window once it has started up; a
  # window mapped before that may never be managed.
  wait_for "the window manager" sh -c 'xprop -root _OB_THEME | grep -q "="'
}
