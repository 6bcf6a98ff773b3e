#!/usr/bin/env bash
# Re-makes docs/main-window.png, the README's picture of the main window, from the program
# in build/ (built first if needed). Needs what the end-to-end test needs: Xvfb, xdotool,
# ImageMagick and python3-xlib (scripts/install-deps.sh installs them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --target glyphwright
exec python3 "$root/scripts/screenshot.py" "$build/src/glyphwright" "$root/docs/main-window.png"
