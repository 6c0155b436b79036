#!/usr/bin/env bash
# An expose during fast play leaves nothing of what covered the window, in the
# real window under Xvfb: at level 10 the screen is painted over with a colour
# the game never uses (xrefresh -solid) at moments while cards fall, and soon
# after no pixel of the window may keep it (the falling card's part too, put
# every tick), at zoom 1, at zoom 2 and with the X11 image in plain memory. The guard: with the game stopped the
# same expose leaves every pixel of the window in that colour, so the check
# reads the window's pixels. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: expose_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
command -v xrefresh >/dev/null || e2e_fail "xrefresh is missing (package x11-xserver-utils)"

COVER=12AB34
CLIENT_WIDTH=523
EXPOSES=4
printf '[Handstack]\nStartLevel=10\n' >"$WORK/Handstack.ini"

covered() {
    e2e_screenshot "$WID" "$E2E_TMP/shot.png"
    e2e_colour_count "$COVER" "$E2E_TMP/shot.png"
}

# wait_covered WANT SECONDS: true once the window shows WANT pixels of the
# cover; leaves the last count in LEFT.
wait_covered() {
    local want=$1 deadline=$((SECONDS + $2))
    until LEFT=$(covered) && [ "$LEFT" -eq "$want" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# screen | HANDSTACK_ZOOM | the X11 image: shared memory, or plain memory
for entry in "1024x768 1 shared" "1920x1080 2 shared" "1024x768 1 plain"; do
    read -r screen zoom image <<<"$entry"
    name="zoom $zoom, $image image"
    e2e_start_xvfb "$screen"
    export HANDSTACK_ZOOM=$zoom
    if [ "$image" = plain ]; then export HANDSTACK_X11_NO_SHM=1; else unset HANDSTACK_X11_NO_SHM; fi
    e2e_start_game
    read -r width height < <(e2e_window_size "$WID")
    [ "$width" -eq $((CLIENT_WIDTH * zoom)) ] || e2e_fail "$name: window $width wide, not at zoom $zoom"
    e2e_key "$WID" F1

    # The guard: the game stopped, the expose stays on every pixel; going on,
    # the game repaints it all.
    kill -STOP "$E2E_APP_PID"
    xrefresh -solid "#$COVER"
    wait_covered $((width * height)) 5 || { kill -CONT "$E2E_APP_PID"; e2e_fail "$name: with the game stopped $LEFT of $((width * height)) pixels show the cover"; }
    kill -CONT "$E2E_APP_PID"
    wait_covered 0 5 || e2e_fail "$name: $LEFT pixels still show the cover after the game went on"

    for i in $(seq "$EXPOSES"); do
        sleep "0.$((RANDOM % 4 + 1))"
        xrefresh -solid "#$COVER"
        wait_covered 0 3 || {
            cp "$E2E_TMP/shot.png" "$BUILD/expose_window_test-zoom$zoom-$image.png"
            e2e_fail "$name: $LEFT pixels still show the cover after expose $i ($BUILD/expose_window_test-zoom$zoom-$image.png)"
        }
    done
    e2e_log "$name: $EXPOSES exposes during play, every pixel repainted"
    kill "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2>/dev/null || true
done
e2e_log "PASS"
