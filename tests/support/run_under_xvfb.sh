#!/bin/sh
# Runs a test program on an X server of its own (Xvfb, 1280x1024, 24 bits), with its own runtime
# folder and no Wayland session around it.
#   run_under_xvfb.sh [--needs TOOL]... PROGRAM [ARGUMENT]...
# Exits 77 (the test is skipped) where xvfb-run, xauth or a needed tool is not installed.
set -u

needed="xvfb-run xauth"
while [ "$#" -gt 0 ] && [ "$1" = "--needs" ]; do
  needed="$needed $2"
  shift 2
done
for tool in $needed; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

runtime=$(mktemp -d) || exit 1
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

# -a takes the first free display from -n on; starting at a number of this process's own keeps
# test runs that start together from reaching for the same one. -noreset: by default the server
# resets when its last client leaves, and a client that connects meanwhile (a program starting
# while a tool that looked at the screen leaves) is refused.
xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24 -noreset" "$@"
