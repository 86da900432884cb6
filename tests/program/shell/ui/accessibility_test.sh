#!/usr/bin/env bash
# The keypad window as a screen reader meets it, on an X display and a session bus of the test's
# own (tests/support/run_under_xvfb.sh, dbus-run-session) with the accessibility bus started: a
# simulated keypad with two keys assigned, STEP3 active and two profiles, the program connected
# to it, accessibility_check.py reading the window's tree through AT-SPI, then
# keyboard_access_check.py working the window from the keyboard (xdotool) and reading what opens.
# Usage: accessibility_test.sh VARNELKEYPAD VARNEL-KEYPAD-SIM VARNELCTL
# Exits 77 (skipped) where the accessibility bus or the system Python's pyatspi is missing.
set -u
program=$1 simulator=$2 varnelctl=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../../scripts/lib/keypad_session.sh
source "$here/../../../../scripts/lib/keypad_session.sh"

bus_launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$bus_launcher" ] || ! command -v gdbus >/dev/null ||
  ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "skipped: needs $bus_launcher, gdbus and /usr/bin/python3 with pyatspi"
  exit 77
fi

work=$(mktemp -d)
bus_pid=
cleanup() {
  stop_keypad_session
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  [ -f "$work/program.log" ] && { echo "--- program log"; cat "$work/program.log"; }
  exit 1
}
ctl() {
  "$varnelctl" "$@" >>"$work/varnelctl.log" 2>&1 ||
    fail "varnelctl $*: $(cat "$work/varnelctl.log")"
}
a11y_bus_ready() {
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress
}

use_private_folders "$work"
start_keypad_simulator "$simulator" "$work" || fail "no simulated keypad"
ctl keymap set 5 media:mute
ctl keymap set F1 Ctrl+C
ctl step 3
ctl profile add
ctl profile add

"$bus_launcher" --launch-immediately >/dev/null 2>&1 &
bus_pid=$!
wait_for 10 a11y_bus_ready || fail "the accessibility bus did not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM
start_keypad_program "$work/program.log" "$program" || fail "the program did not start"

/usr/bin/python3 "$here/accessibility_check.py" || fail "the window's tree"
/usr/bin/python3 "$here/keyboard_access_check.py" "$(keypad_window_id)" ||
  fail "the window from the keyboard"
