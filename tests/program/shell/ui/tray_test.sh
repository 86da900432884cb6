#!/bin/sh
# The tray as a person meets it, on an X display of the test's own (tests/support/run_under_xvfb.sh)
# with a session bus of its own (dbus-run-session) and an XEmbed tray (trayer): a start with /hide
# leaves no window on screen, the tray icon's menu (right click) shows the window with Show, and
# Exit from the menu (left click) ends the program with status 0.
# Usage: tray_test.sh PATH-TO-VARNELKEYPAD
set -u
program=$1

root=$(mktemp -d)
trayer_pid=
program_pid=
cleanup() {
    status=$?
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$trayer_pid" ] && kill "$trayer_pid" 2>/dev/null
    rm -rf "$root"
    exit "$status"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    echo "--- program log"
    cat "$root/log"
    exit 1
}
# wait_for SECONDS COMMAND...: runs COMMAND every 100 ms until it succeeds.
wait_for() {
    tries=$(($1 * 10))
    shift
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}
# The program's visible windows: the tray icon's, the keypad window's, an open menu's.
visible_windows() { xdotool search --onlyvisible --class VARNELKEYPAD 2>/dev/null; }
more_windows_than() { [ "$(visible_windows | wc -l)" -gt "$1" ]; }
# The keypad window (760 wide) is on screen; the tray icon's window bears the same name.
window_shown() {
    for window in $(visible_windows); do
        xwininfo -id "$window" | grep -q 'Width: 760' && return 0
    done
    return 1
}
# open_menu BUTTON: clicks the tray icon, which docks at the tray's right end, and waits for the
# menu's window.
open_menu() {
    before=$(visible_windows | wc -l)
    xdotool mousemove 1268 16 click "$1"
    wait_for 10 more_windows_than "$before"
}
logged() { grep -q "$1" "$root/log"; }
tray_ready() { xwininfo -root -tree | grep -q '("panel" "trayer")'; }

mkdir -m 700 "$root/run"
export XDG_RUNTIME_DIR="$root/run" XDG_CONFIG_HOME="$root/config" XDG_STATE_HOME="$root/state"
export XDG_DOCUMENTS_DIR="$root/documents" HOME="$root/home"
export VARNEL_HID="socket:$root/no-keypad" QT_LOGGING_RULES="varnel.shell.info=true"
unset QT_QPA_PLATFORM

trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
    --expand true --transparent false >/dev/null 2>&1 &
trayer_pid=$!
wait_for 10 tray_ready || fail "trayer did not start"

"$program" /hide >"$root/log" 2>&1 &
program_pid=$!
wait_for 10 logged "started hidden" || fail "no hidden start with a tray"
logged "an XEmbed tray" || fail "the icon was not made for the XEmbed tray"
wait_for 10 more_windows_than 0 || fail "the tray icon did not dock"
window_shown && fail "the window is on screen after /hide"

# Right click: the menu; Show is its first item.
open_menu 3 || fail "right click opened no menu"
xdotool key Down Return
wait_for 10 window_shown || fail "Show did not bring the window"

# Left click opens the menu once no double click follows; Exit is its last item.
open_menu 1 || fail "left click opened no menu"
xdotool key Up Return
wait_for 10 sh -c "! kill -0 $program_pid" || fail "Exit did not end the program"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "--- program log"; cat "$root/log"; echo "tray test passed"
