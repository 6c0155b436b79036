#!/usr/bin/env bash
# HANDSTACK_ZOOM in the real window under Xvfb: a zoom the screen holds is
# taken; one it does not hold is lowered to the largest that fits, and a value
# that is no zoom falls back to the automatic choice, each with one warning;
# the window, menu bar included, stays on the screen. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: zoom_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
CLIENT_WIDTH=523

# screen | HANDSTACK_ZOOM | zoom expected | a part of the warning, ~ for a
# blank ("-": none)
CASES=(
    "1920x1080 2   2 -"
    "1280x1024 3   2 does~not~fit~the~screen's~usable~area~(1280~x~1024);~using~zoom~2"
    "1024x768  abc 1 HANDSTACK_ZOOM=\"abc\"~is~not~a~whole~number~from~1~to~4"
    "1920x1080 5   2 HANDSTACK_ZOOM=\"5\"~is~not~a~whole~number~from~1~to~4"
)
for entry in "${CASES[@]}"; do
    read -r screen value zoom warning <<<"$entry"
    warning=${warning//\~/ }
    e2e_start_xvfb "$screen"
    export HANDSTACK_ZOOM=$value
    e2e_start_game
    read -r width height < <(e2e_window_size "$WID")
    [ "$width" -eq $((CLIENT_WIDTH * zoom)) ] || e2e_fail "$screen, HANDSTACK_ZOOM=$value: window $width wide, not zoom $zoom"
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    screenWidth=${screen%x*} screenHeight=${screen#*x}
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + width)) -le "$screenWidth" ] && [ $((Y + height)) -le "$screenHeight" ] \
        || e2e_fail "$screen, HANDSTACK_ZOOM=$value: the window at $X, $Y ($width x $height) is not on the screen"
    if [ "$warning" = "-" ]; then
        [ ! -s "$E2E_TMP/app.err" ] || { e2e_app_output; e2e_fail "$screen, HANDSTACK_ZOOM=$value: a warning where none is due"; }
    else
        [ "$(wc -l <"$E2E_TMP/app.err")" -eq 1 ] && grep -qF "$warning" "$E2E_TMP/app.err" \
            || { e2e_app_output; e2e_fail "$screen, HANDSTACK_ZOOM=$value: not the one warning expected ($warning)"; }
    fi
    e2e_close "$WID"
    e2e_wait_exit "$E2E_APP_PID" 10
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "$screen, HANDSTACK_ZOOM=$value: exit code $E2E_EXIT_CODE"
    e2e_log "$screen, HANDSTACK_ZOOM=$value: zoom $zoom at $X, $Y$([ "$warning" = "-" ] || printf ', warned: %s' "$(cat "$E2E_TMP/app.err")")"
done
e2e_log "PASS"
