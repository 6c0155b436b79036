#!/usr/bin/env bash
# The README's picture of the game's window as a desktop shows it: the game
# under a real window manager (openbox) on its own Xvfb, a game started and a
# few cards dropped, the window with its frame, title bar and icon saved as PNG.
# Usage: scripts/window-screenshot.sh [BUILD_DIR] [OUT.png]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
BUILD=${1:-$BUILD_DIR}
OUT=${2:-$ROOT_DIR/docs/screenshots/window.png}
ensure_packages "${SCREENSHOT_PACKAGES[@]}" xvfb xdotool x11-utils imagemagick
source "$ROOT_DIR/tests/e2e/lib.sh"
e2e_use_game "$BUILD"

e2e_start_xvfb 800x600
e2e_start openbox --config-file /dev/null
# A map request that comes before openbox's start is over is dropped; the
# theme's name, set last, says it is done.
for i in $(seq 100); do
    xprop -root _OB_THEME 2>/dev/null | grep -q '=' && break
    sleep 0.05
done
e2e_start_game
e2e_key "$WID" F1
for i in 1 2 3 4 5 6 7 8; do
    sleep 0.6
    e2e_key "$WID" m
done
sleep 1.5

# The frame around the client window, from the window manager's own account.
read -r left right top bottom < <(xprop -id "$WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r x y < <(xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
read -r width height < <(e2e_window_size "$WID")
import -window root "$E2E_TMP/root.png"
convert "$E2E_TMP/root.png" -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" +repage "$OUT"
say "Saved ${OUT#"$ROOT_DIR"/}"
