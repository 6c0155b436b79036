#!/usr/bin/env bash
# The game in a real SDL window under Xvfb: it opens as "Handstack 1.0" with the
# title picture on the board, F1 starts a game whose card falls down its
# column, and closing the window ends the program with exit code 0, leaving the
# Hall of Fame file whole. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: game_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
TITLE_PNG="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/resources/pictures/title.png"
[ -f "$TITLE_PNG" ] || e2e_fail "no title picture at $TITLE_PNG"

# Where the title picture stands on the board.
TITLE_X=186 TITLE_Y=42
WHITE=FFFFFF

client_pixel() {  # FILE X Y: the client pixel, the client area lying TOP rows down
    e2e_pixel "$1" "$2" $(($3 + TOP))
}

e2e_start_xvfb 1024x768
e2e_start_game
[ "$E2E_WIDTH" -eq 523 ] || e2e_fail "window is $E2E_WIDTH wide, expected the 523-pixel client area"
[ "$TOP" -le 30 ] || e2e_fail "the window has $TOP rows above the 382-row client area"
e2e_log "window $WID: ${E2E_WIDTH} wide, client area $TOP rows down"

# The title picture on the empty board, pixel for pixel at a few places.
SHOT="$E2E_TMP/start.png"
seen=""
for i in $(seq 50); do
    e2e_screenshot "$WID" "$SHOT"
    seen=$(client_pixel "$SHOT" $TITLE_X $TITLE_Y)
    [ "$seen" = FF00FF ] && break
    sleep 0.1
done
for point in "0 0" "2 2" "77 200" "10 230" "140 120" "153 243"; do
    read -r px py <<<"$point"
    want=$(e2e_pixel "$TITLE_PNG" "$px" "$py")
    got=$(client_pixel "$SHOT" $((TITLE_X + px)) $((TITLE_Y + py)))
    [ "$got" = "$want" ] || { cp "$SHOT" "$BUILD/game_window_test-failure.png"; e2e_fail "title picture ($px, $py) is $got, not $want"; }
done
e2e_log "title picture shown"

# F1 starts a game: its first card appears at the top of a column and falls.
e2e_key "$WID" F1
sleep 0.6
SHOT_A="$E2E_TMP/falling-a.png" SHOT_B="$E2E_TMP/falling-b.png"
e2e_screenshot "$WID" "$SHOT_A"
sleep 1.0
e2e_screenshot "$WID" "$SHOT_B"
[ "$(client_pixel "$SHOT_A" $((TITLE_X + 10)) $((TITLE_Y + 230)))" = "$WHITE" ] || e2e_fail "the start did not wipe the title picture"
if ! e2e_card_moved "$SHOT_A" "$SHOT_B"; then
    cp "$SHOT_A" "$BUILD/game_window_test-failure-a.png"
    cp "$SHOT_B" "$BUILD/game_window_test-failure-b.png"
    e2e_fail "no card moved down its column (screenshots kept in $BUILD)"
fi
e2e_log "the card falls in column $E2E_MOVED"

# Closing the window ends the program at once, with exit code 0.
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" -eq 0 ] || { e2e_app_output; e2e_fail "the game exited with $E2E_EXIT_CODE after the close"; }
[ -f "$WORK/Handstack.scr" ] || e2e_fail "no Hall of Fame file was written"
size=$(stat -c %s "$WORK/Handstack.scr")
[ "$size" -eq 200 ] || e2e_fail "the Hall of Fame file is $size bytes, not 200"
[ "$(head -c 6 "$WORK/Handstack.scr" | tr '\0' '.')" = "Guest." ] || e2e_fail "the Hall of Fame file does not begin with its first row"
e2e_log "PASS"
