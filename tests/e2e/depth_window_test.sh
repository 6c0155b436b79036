#!/usr/bin/env bash
# The real game on screens of the depths Xvfb offers: at 15, 16, 24 and 30
# bits the window maps, the screen shows the board in its true colours (as
# near as the depth holds them), it keeps drawing when a game starts, and a
# close ends it with exit code 0 (at 16 bits with the X11 backend's image in
# plain memory, put through the connection, as for a server elsewhere). An 8-bit screen, whose colours come from a
# colour map, cannot be served: one line and exit code 1, at once.
# Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: depth_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"

# near COLOUR EXPECTED TOLERANCE: each channel within TOLERANCE.
near() {
    local a=$1 b=$2 t=$3 i
    for i in 0 2 4; do
        local d=$(( 16#${a:i:2} - 16#${b:i:2} ))
        [ "${d#-}" -le "$t" ] || return 1
    done
}

# Window pixels (the menu bar is the window's top rows) and their colours:
# the menu bar's grey, a status box's grey, the board's white, the frame's blue.
PLACES=("200 5 C0C0C0" "450 290 808080" "300 350 FFFFFF" "1 200 0000FF")

# depth | tolerance per channel | the X11 image: shared memory, or plain
# memory put through the connection (as on a server elsewhere)
for entry in "15 10 shared" "16 10 plain" "24 0 shared" "30 2 shared"; do
    read -r depth tolerance image <<<"$entry"
    e2e_start_xvfb "1024x768x$depth"
    if [ "$image" = plain ]; then export HANDSTACK_X11_NO_SHM=1; else unset HANDSTACK_X11_NO_SHM; fi
    e2e_start_game
    shot="$BUILD/depth_window_test-$depth.png"
    sleep 0.5
    # The whole screen, as it shows (the window's own image could hide colours
    # the screen does not show).
    import -window root "png:$shot"
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    for place in "${PLACES[@]}"; do
        read -r x y colour <<<"$place"
        seen=$(e2e_pixel "$shot" $((X + x)) $((Y + y)))
        near "$seen" "$colour" "$tolerance" || e2e_fail "depth $depth: pixel ($x, $y) is $seen, not near $colour ($shot)"
    done
    # It goes on drawing: F1 starts a game and the screen changes.
    e2e_key "$WID" F1
    sleep 1
    import -window root "png:$E2E_TMP/after-f1.png"
    changed=$(compare -metric AE "$shot" "$E2E_TMP/after-f1.png" null: 2>&1 || true)
    [ "${changed%%.*}" -gt 100 ] 2>/dev/null || e2e_fail "depth $depth: nothing changed after F1 ($changed pixels)"
    e2e_close "$WID"
    e2e_wait_exit "$E2E_APP_PID" 10
    [ "$E2E_EXIT_CODE" -eq 0 ] || { e2e_app_output; e2e_fail "depth $depth: exit code $E2E_EXIT_CODE after close"; }
    [ ! -s "$E2E_TMP/app.err" ] || { e2e_app_output; e2e_fail "depth $depth: the game wrote to stderr"; }
    e2e_log "depth $depth ($image image): shown, drawn, closed with 0"
done

# An 8-bit screen: one line, exit code 1, before any window shows.
e2e_start_xvfb 1024x768x8
started=$SECONDS
(cd "$WORK" && timeout 10 "$GAME") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" && code=0 || code=$?
[ "$code" -eq 1 ] || { e2e_app_output; e2e_fail "on an 8-bit screen the game ended with $code, not 1"; }
[ "$(wc -l <"$E2E_TMP/app.err")" -eq 1 ] && grep -q '^handstack: cannot show the window on this screen' "$E2E_TMP/app.err" \
    || { e2e_app_output; e2e_fail "on an 8-bit screen the game did not say why in one line"; }
[ $((SECONDS - started)) -le 3 ] || e2e_fail "on an 8-bit screen the game took $((SECONDS - started)) s to give up"
e2e_log "8-bit screen: $(cat "$E2E_TMP/app.err")"
e2e_log "PASS"
