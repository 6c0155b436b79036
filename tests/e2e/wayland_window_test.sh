#!/usr/bin/env bash
# The game on Wayland with no X display, through SDL's Wayland driver: under
# Debian's cage (a wlroots kiosk compositor, headless, run as an ordinary user
# as it asks) the window opens and shows the board at a whole zoom, a game runs
# (cage gives no keyboard: the test's pad starts it), and the end asked for
# ends it with 0. Under sway, headless too, the keys (wtype) play and a close
# request (swaymsg kill) ends the game with 0; at a scale of 2 the board is
# drawn in the screen's real pixels at twice the zoom, every pixel a sharp
# 2 x 2 square. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: wayland_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
for tool in cage grim; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/setup.sh lists it)"
done

# The compositors refuse root: everything below runs as an ordinary user, in a
# folder of its own.
AS=()
if [ "$(id -u)" = 0 ]; then
    AS=(runuser -u nobody --)
    chmod 711 "$E2E_TMP"
fi
WL="$E2E_TMP/wl"
mkdir -p "$WL/run" "$WL/work"
chmod 700 "$WL/run"
[ "$(id -u)" != 0 ] || chown -R nobody "$WL"
# nor may it reach a build under root's own home (a clone in /root): as
# root the game runs from a copy beside the session.
if [ "$(id -u)" = 0 ]; then
    # The SDL module, which the game loads on Wayland, goes beside it.
    cp "$GAME" "$(dirname "$GAME")/handstack-sdl.so" "$WL/"
    chmod 755 "$WL/handstack" "$WL/handstack-sdl.so"
    GAME=$WL/handstack
fi
export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
unset DISPLAY

# A session script run inside the compositor, as its one client; it writes
# what it saw into the folder.
session() {
    cat >"$WL/session.sh"
    chmod 755 "$WL/session.sh"
}

# --- cage: the window, the board, a game started by the pad, the end.
mkfifo -m 666 "$WL/pad"
exec 7<>"$WL/pad"
session <<EOF
#!/bin/sh
cd "$WL/work"
# cage starts XWayland and names it in DISPLAY; this game is to find no X server.
unset DISPLAY
echo "WAYLAND_DISPLAY=\$WAYLAND_DISPLAY DISPLAY=\${DISPLAY:-none}" >"$WL/cage-env"
# With no keyboard cage gives no window the focus, and SDL passes pad input
# only to a program that has it, unless told otherwise.
HANDSTACK_TEST_PAD="$WL/pad" SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1 SDL_AUDIODRIVER=dummy "$GAME" >"$WL/cage-app.out" 2>"$WL/cage-app.err" &
app=\$!
echo \$app >"$WL/cage-app.pid"
wait \$app
echo \$? >"$WL/cage-app.rc"
EOF
"${AS[@]}" env XDG_RUNTIME_DIR="$WL/run" cage -- "$WL/session.sh" >"$WL/cage.log" 2>&1 &
CAGE=$!
E2E_PIDS+=("$CAGE")
for i in $(seq 100); do
    [ -s "$WL/cage-app.pid" ] && break
    sleep 0.1
done
[ -s "$WL/cage-app.pid" ] || { cat "$WL/cage.log" >&2; e2e_fail "cage did not start the game"; }
sleep 2
[ ! -s "$WL/cage-app.rc" ] || { cat "$WL/cage-app.err" >&2; e2e_fail "the game ended at once under cage: $(cat "$WL/cage-app.err")"; }
WAYLAND_SOCKET_NAME=$(sed -n 's/^WAYLAND_DISPLAY=\([^ ]*\).*/\1/p' "$WL/cage-env")
grab() { "${AS[@]}" env XDG_RUNTIME_DIR="$WL/run" WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" grim "$1"; }
grab "$WL/cage-title.png"
cp "$WL/cage-title.png" "$BUILD/wayland_window_test-cage.png"
# cage puts the window at its output's top-left corner, at its own size: the
# picture there is the board (its menu bar's grey, its blue frame), black
# around it, 523 x 402 pixels at zoom 1.
read -r W H < <(identify -format '%w %h\n' "$WL/cage-title.png")
read -r bw bh bx by < <(convert "$WL/cage-title.png" -trim -format '%w %h %X %Y\n' info:)
[ "$bw x $bh" = "523 x 402" ] || e2e_fail "the window under cage is $bw x $bh, not 523 x 402 ($BUILD/wayland_window_test-cage.png)"
[ "$(e2e_pixel "$WL/cage-title.png" $((bx + 2)) $((by + 2)))" = C0C0C0 ] ||
    e2e_fail "no menu bar at the window's corner under cage ($BUILD/wayland_window_test-cage.png)"
[ "$(e2e_pixel "$WL/cage-title.png" $((bx + 1)) $((by + 21)))" = 0000FF ] ||
    e2e_fail "no blue frame under the menu bar under cage ($BUILD/wayland_window_test-cage.png)"
e2e_log "cage: the window shows the board, $bw x $bh at $bx, $by of $W x $H"
# The pad's X is F1: a card falls.
printf 'attach\n' >&7
sleep 0.5
printf 'press x\n' >&7
sleep 0.15
printf 'release x\n' >&7
sleep 1.5
grab "$WL/cage-game-1.png"
sleep 1
grab "$WL/cage-game-2.png"
cmp -s "$WL/cage-game-1.png" "$WL/cage-game-2.png" && e2e_fail "no game runs under cage"
printf 'detach\n' >&7
kill -TERM "$(cat "$WL/cage-app.pid")"
for i in $(seq 100); do
    [ -s "$WL/cage-app.rc" ] && break
    sleep 0.1
done
[ "$(cat "$WL/cage-app.rc" 2>/dev/null)" = 0 ] || e2e_fail "the game under cage ended with $(cat "$WL/cage-app.rc" 2>/dev/null)"
wait "$CAGE" 2>/dev/null || true
[ ! -s "$WL/cage-app.err" ] || e2e_fail "the game said under cage: $(cat "$WL/cage-app.err")"
e2e_log "cage: a game ran; told to end, the game ended with 0"

# --- sway: keys and a close request, at a scale of 2.
if ! command -v sway >/dev/null || ! command -v wtype >/dev/null || ! command -v swaymsg >/dev/null; then
    e2e_fail "sway, swaymsg and wtype are not installed (scripts/setup.sh lists them)"
fi
cat >"$WL/sway.conf" <<EOF
output HEADLESS-1 resolution 1600x1200 scale 2
default_border none
default_floating_border none
xwayland disable
EOF
# A virtual keyboard that comes and goes (wtype) moves the keyboard focus
# away each time: the pause on a lost focus is for a real desktop.
printf '[Handstack]\nPauseWhenInactive=0\n' >"$WL/work/Handstack.ini"
[ "$(id -u)" != 0 ] || chown nobody "$WL/work/Handstack.ini"
session <<EOF
#!/bin/sh
cd "$WL/work"
sway -c "$WL/sway.conf" >"$WL/sway.log" 2>&1 &
for i in \$(seq 100); do
    ls "\$XDG_RUNTIME_DIR"/sway-ipc.* >/dev/null 2>&1 && break
    sleep 0.1
done
export SWAYSOCK=\$(ls "\$XDG_RUNTIME_DIR"/sway-ipc.* | head -n1)
export WAYLAND_DISPLAY=\$(basename \$(ls "\$XDG_RUNTIME_DIR"/wayland-* | grep -v lock | head -n1))
SDL_AUDIODRIVER=dummy HANDSTACK_ZOOM=1 "$GAME" >"$WL/sway-app.out" 2>"$WL/sway-app.err" &
app=\$!
sleep 2
grim "$WL/sway-title.png"
# One virtual keyboard for all the keys, kept until the game has ended: SDL
# 2.26 can fault in libxkbcommon when a virtual keyboard goes away under it.
wtype -s 200 -k F1 -s 1500 -k l -s 300 -k m -s 5000 &
keys=\$!
sleep 1.9
grim "$WL/sway-game-1.png"
sleep 0.9
grim "$WL/sway-game-2.png"
swaymsg kill >/dev/null
wait \$app
echo \$? >"$WL/sway-app.rc"
kill \$keys 2>/dev/null
swaymsg exit >/dev/null 2>&1 || true
EOF
timeout 60 "${AS[@]}" env XDG_RUNTIME_DIR="$WL/run" "$WL/session.sh" || true
[ -s "$WL/sway-app.rc" ] || { cat "$WL/sway.log" "$WL/sway-app.err" >&2; e2e_fail "the game under sway did not end"; }
[ "$(cat "$WL/sway-app.rc")" = 0 ] || e2e_fail "the close request under sway ended the game with $(cat "$WL/sway-app.rc")"
[ ! -s "$WL/sway-app.err" ] || e2e_fail "the game said under sway: $(cat "$WL/sway-app.err")"
cp "$WL/sway-title.png" "$BUILD/wayland_window_test-sway-scale2.png"
# At a scale of 2, zoom 1 is drawn at 2 real pixels a pixel: halved and
# doubled again, the window's picture is the same.
read -r W H < <(identify -format '%w %h\n' "$WL/sway-title.png")
box=$(convert "$WL/sway-title.png" -fuzz 0 -fill black -opaque black -trim -format '%w %h %X %Y' info:)
read -r bw bh bx by <<<"$box"
[ "$bw" = 1046 ] && [ "$bh" = 804 ] || e2e_fail "the window is ${bw} x ${bh} real pixels at scale 2, not 1046 x 804"
cmp -s <(convert "$WL/sway-title.png" -crop "1046x804$bx$by" +repage rgb:-) \
    <(convert "$WL/sway-title.png" -crop "1046x804$bx$by" +repage -sample 50% -sample 200% rgb:-) ||
    e2e_fail "the board is not made of sharp 2 x 2 pixels at scale 2 ($BUILD/wayland_window_test-sway-scale2.png)"
cmp -s "$WL/sway-game-1.png" "$WL/sway-game-2.png" && e2e_fail "the keys did nothing under sway"
e2e_log "sway at scale 2: sharp 2 x 2 pixels, the keys played, the close request ended the game with 0"
e2e_log "PASS"
