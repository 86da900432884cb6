# Shell helpers for running the desktop program on a simulated keypad, sourced (bash) by
# scripts/demo, scripts/screenshots and the window's tests that run under an X server:
# folders of the run's own, varnel-keypad-sim on a private socket, VARNELKEYPAD started and
# waited for, and a display of its own (tests/support/run_under_xvfb.sh) with a session bus.

varnel_session_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# wait_for SECONDS COMMAND...: runs COMMAND every 100 ms until it succeeds; fails after SECONDS.
wait_for() {
  local tries=$(($1 * 10))
  shift
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# use_private_folders WORK: the program's settings, profiles and recovery files go into WORK,
# never into the user's own folders. The runtime folder (locks, the single instance) stays the
# session's: run_under_xvfb.sh gives each display one of its own.
use_private_folders() {
  mkdir -p "$1/config" "$1/state" "$1/documents"
  export XDG_CONFIG_HOME="$1/config" XDG_STATE_HOME="$1/state" XDG_DOCUMENTS_DIR="$1/documents"
}

# start_keypad_simulator SIMULATOR WORK: serves a keypad on WORK/keypad.sock (its flash kept in
# WORK/keypad.state) and points the library at it through VARNEL_HID. Sets keypad_socket and
# simulator_pid.
start_keypad_simulator() {
  keypad_socket=$2/keypad.sock
  "$1" serve --socket "$keypad_socket" --state "$2/keypad.state" >"$2/simulator.log" 2>&1 &
  simulator_pid=$!
  export VARNEL_HID="socket:$keypad_socket"
  wait_for 10 grep -q '^ready' "$2/simulator.log" || {
    echo "the keypad simulator did not start:" >&2
    cat "$2/simulator.log" >&2
    return 1
  }
}

# The keypad window is on screen (the tray icon's window bears the same name, but is not 760
# wide).
keypad_window_id() {
  local window
  for window in $(xdotool search --onlyvisible --name '^VARNELKEYPAD$' 2>/dev/null); do
    if xwininfo -id "$window" | grep -q 'Width: 760'; then
      echo "$window"
      return 0
    fi
  done
  return 1
}

# start_keypad_program LOG COMMAND...: starts the desktop program (COMMAND, which may begin with
# env and variables) in the background, its output into LOG, and waits until its window is on
# screen. Sets program_pid.
start_keypad_program() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  program_pid=$!
  wait_for 20 keypad_window_id || {
    echo "the keypad window did not appear:" >&2
    cat "$log" >&2
    return 1
  }
}

# stop_keypad_program: ends the program started last and waits for it.
stop_keypad_program() {
  if [ -n "${program_pid:-}" ]; then
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null || true
    program_pid=
  fi
  return 0
}

# stop_keypad_session: ends the program and the simulator, whichever were started.
stop_keypad_session() {
  stop_keypad_program
  if [ -n "${simulator_pid:-}" ]; then
    kill "$simulator_pid" 2>/dev/null
    wait "$simulator_pid" 2>/dev/null || true
    simulator_pid=
  fi
  return 0
}

# on_own_display COMMAND...: runs COMMAND on an Xvfb display (1280x1024) and a session bus of its
# own. Exits 77 where xvfb-run, xauth or dbus-run-session is missing.
on_own_display() {
  "$varnel_session_root/tests/support/run_under_xvfb.sh" --needs dbus-run-session \
    dbus-run-session -- "$@"
}
