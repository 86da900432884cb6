#!/usr/bin/env bash
# The desktop program's cost beside a bare Qt window (gui_bench/gui_bench.cpp says what is
# measured and the targets), on an Xvfb display and a session bus of the run's own, so that
# nothing reaches the user's display, bus or settings.
#   bench/gui_bench.sh [--starts N] [--idle-seconds S] [--baseline PATH] [PROGRAM]
# PROGRAM is the build's VARNELKEYPAD unless named. Build first:
#   cmake --build --preset default --target gui_bench VARNELKEYPAD
# Exits 0 when every target is met, 1 when one is missed, 2 when something could not be measured.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${VARNEL_BUILD_DIR:-$root/build/default}/bin

options=()
program=""
while [ "$#" -gt 0 ]; do
  case $1 in
    --starts | --idle-seconds | --baseline) options+=("$1" "${2:?$1 needs a value}"); shift 2 ;;
    *) program=$1; shift ;;
  esac
done
program=${program:-$bin/VARNELKEYPAD}
for file in "$bin/gui_bench" "$program"; do
  if [ ! -x "$file" ]; then
    echo "gui_bench.sh: $file is not built (or name the program to measure)" >&2
    exit 2
  fi
done
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
  echo "gui_bench.sh: needs xvfb-run and xauth" >&2
  exit 2
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
export QT_QPA_PLATFORM=xcb
bus=()
if command -v dbus-run-session >/dev/null; then bus=(dbus-run-session --); fi

status=0
xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" \
  "${bus[@]}" "$bin/gui_bench" "${options[@]}" "$program" || status=$?
exit "$status"
