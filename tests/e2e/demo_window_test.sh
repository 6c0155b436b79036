#!/usr/bin/env bash
# The platform demo in a real SDL window under Xvfb: it opens at the zoom its
# display calls for, a key reaches it, its block shows in a screenshot, and
# closing the window ends it with exit code 0. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: demo_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
E2E_TOOLS_DIR="$BUILD/e2e-tools"
DEMO="$BUILD/platform/demo/handstack_demo"
[ -x "$DEMO" ] || e2e_fail "no demo at $DEMO"
export SDL_AUDIODRIVER=dummy

# The demo's own fixed places (client coordinates): a colour swatch and the
# floor of the shaft the block falls down.
SWATCH_X=145 SWATCH_Y=85
SHAFT_X=65 SHAFT_FLOOR_Y=355
RED=E02020 GREEN=20A020

# Client pixel (x, y) of screenshot $1 at zoom $2 with the client area $3 rows
# below the top of the window; prints RRGGBB.
client_pixel() {
    e2e_pixel "$1" $(($4 * $2 + $2 / 2)) $((($5 + $3) * $2 + $2 / 2))
}

# Waits until client pixel (x, y) shows colour; the demo draws on its own time.
wait_for_pixel() {
    local zoom=$1 top=$2 x=$3 y=$4 colour=$5 what=$6 shot="$E2E_TMP/shot.png" seen="" i
    for i in $(seq 50); do
        e2e_screenshot "$WID" "$shot"
        seen=$(client_pixel "$shot" "$zoom" "$top" "$x" "$y")
        [ "$seen" = "$colour" ] && return 0
        sleep 0.1
    done
    cp "$shot" "$BUILD/demo_window_test-failure.png" 2>/dev/null && e2e_log "screenshot kept: $BUILD/demo_window_test-failure.png"
    e2e_fail "$what: pixel ($x, $y) is $seen, not $colour"
}

# screen size | HANDSTACK_ZOOM | expected zoom
# (Each screen holds the whole window: a screenshot shows only what is on screen.)
CASES=(
    "1024x768  -  1"
    "1920x1080 -  2"
    "2560x1600 -  3"
    "1280x900  2  2"
)

for entry in "${CASES[@]}"; do
    read -r screen zoomEnv zoom <<<"$entry"
    e2e_log "case: screen $screen, HANDSTACK_ZOOM=$zoomEnv, expecting zoom $zoom"
    e2e_start_xvfb "$screen"
    if [ "$zoomEnv" = "-" ]; then
        e2e_start env -u HANDSTACK_ZOOM "$DEMO"
    else
        e2e_start env HANDSTACK_ZOOM="$zoomEnv" "$DEMO"
    fi
    WID=$(e2e_wait_window "Handstack Demo" 15)
    read -r width height < <(e2e_window_size "$WID")
    # The window shows the client area (and a menu bar above it, if any) at
    # the zoom: client width x zoom wide, screen rows x zoom high.
    read -r clientWidth clientHeight < <(sed -n 's/^handstack_demo: client area \([0-9]*\) x \([0-9]*\)$/\1 \2/p' "$E2E_TMP/app.out")
    [ -n "${clientHeight:-}" ] || { e2e_app_output; e2e_fail "the demo did not report its client area"; }
    [ "$width" -eq $((clientWidth * zoom)) ] || e2e_fail "window is $width wide, expected $clientWidth x $zoom"
    [ $((height % zoom)) -eq 0 ] || e2e_fail "window height $height is not a multiple of zoom $zoom"
    top=$((height / zoom - clientHeight))
    [ "$top" -ge 0 ] && [ "$top" -le 20 ] || e2e_fail "window height $height does not fit a $clientHeight-row client area"

    wait_for_pixel "$zoom" "$top" "$SWATCH_X" "$SWATCH_Y" "$RED" "first colour"
    # The block falls to the floor of its shaft within a few seconds.
    wait_for_pixel "$zoom" "$top" "$SHAFT_X" "$SHAFT_FLOOR_Y" "$RED" "block landed"
    e2e_key "$WID" space
    wait_for_pixel "$zoom" "$top" "$SWATCH_X" "$SWATCH_Y" "$GREEN" "colour after Space"
    wait_for_pixel "$zoom" "$top" "$SHAFT_X" "$SHAFT_FLOOR_Y" "$GREEN" "new block landed"

    e2e_close "$WID"
    e2e_wait_exit "$E2E_APP_PID" 10
    [ "$E2E_EXIT_CODE" -eq 0 ] || { e2e_app_output; e2e_fail "demo exited with $E2E_EXIT_CODE after close"; }
    e2e_log "case passed"
done

# SIGTERM (a session ending) reaches the program as a close request, too.
e2e_start_xvfb 1024x768
e2e_start "$DEMO"
WID=$(e2e_wait_window "Handstack Demo" 15)
kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "demo exited with $E2E_EXIT_CODE after SIGTERM"
e2e_log "PASS"
