#!/usr/bin/env bash
# A repaint never changes what the player sees, in the real window under Xvfb:
# the whole screen exposed with xrefresh before the first game (the title
# picture stays), while a game is paused mid-game, and after a game has ended
# (its final score, level, time, "Game is Over !" and the card that found no
# room stay). Each time the window's screenshots before and after the expose
# must be equal pixel for pixel. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: repaint_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
command -v xrefresh >/dev/null || e2e_fail "xrefresh is missing (package x11-xserver-utils)"

# Ten rows "Seed" scoring -1, so that any score opens the name box at the end.
for row in $(seq 10); do
    printf 'Seed\0\0\0\0\0\0\0\0\0\0\0\0\377\377\377\377'
done >"$WORK/Handstack.scr"

client_pixel() { e2e_pixel "$1" "$2" $(($3 + TOP)); }

# The name box's navy caption bar crosses the board and the left area.
dialog_open() {
    local shot="$E2E_TMP/dialog.png"
    e2e_screenshot "$WID" "$shot"
    [ "$(client_pixel "$shot" 120 85)" = 000080 ] && [ "$(client_pixel "$shot" 300 85)" = 000080 ]
}

# Two screenshots the given seconds apart are equal (nothing moves).
still() {
    e2e_screenshot "$WID" "$E2E_TMP/still-a.png"
    sleep "$1"
    e2e_screenshot "$WID" "$E2E_TMP/still-b.png"
    [ "$(compare -metric AE "$E2E_TMP/still-a.png" "$E2E_TMP/still-b.png" null: 2>&1 || true)" = 0 ]
}

# NAME: the screen exposed whole; the window must look exactly as before.
# Keeps both screenshots (and their difference) in BUILD.
refresh_keeps_screen() {
    local name=$1 before="$BUILD/repaint_window_test-$1-before.png" after="$BUILD/repaint_window_test-$1-after.png"
    e2e_screenshot "$WID" "$before"
    xrefresh
    sleep 0.7
    e2e_screenshot "$WID" "$after"
    local differ
    differ=$(compare -metric AE "$before" "$after" "$BUILD/repaint_window_test-$1-diff.png" 2>&1 || true)
    [ "$differ" = 0 ] || e2e_fail "$name: the repaint changed $differ pixels ($before, $after)"
    e2e_log "$name: the repaint left all pixels as they were"
}

e2e_start_xvfb 1024x768
e2e_start_game
sleep 0.5

# Before any game: the title picture on the board, shown again by the repaint.
e2e_screenshot "$WID" "$E2E_TMP/start.png"
[ "$(client_pixel "$E2E_TMP/start.png" 186 42)" = FF00FF ] || e2e_fail "no title picture at start"
refresh_keeps_screen title

# Mid-game: a few cards dropped into the columns, the next one falling, then
# Pause from the Game menu (clicked with the mouse).
e2e_key "$WID" F1
sleep 0.5
for i in $(seq 8); do
    e2e_key "$WID" m
    sleep 0.15
done
sleep 1.5
xdotool mousemove --window "$WID" 20 9 click 1
sleep 0.3
xdotool mousemove --window "$WID" 30 46 click 1
sleep 0.3
still 0.5 || e2e_fail "the game still moves after Pause"
refresh_keeps_screen paused

# Pause off again, then drops until the game ends and the name box opens.
xdotool mousemove --window "$WID" 20 9 click 1
sleep 0.3
xdotool mousemove --window "$WID" 30 46 click 1
sleep 0.3
e2e_drop_until "$WID" dialog_open || e2e_fail "the game did not end after the drops"
# The name box opens with the focus in its field, and takes typing from 0.4 s on.
sleep 0.5
for letter in R e p a i n t; do
    e2e_key "$WID" "$letter"
done
e2e_key "$WID" Return
sleep 0.5
dialog_open && e2e_fail "the name box is still open after Enter"
SHOT="$BUILD/repaint_window_test-ended.png"
e2e_screenshot "$WID" "$SHOT"
# "Game is Over !" in red in the message box, the score in blue in its box.
colours() { convert "$SHOT" -crop "121x16+392+$(($1 + TOP))" +repage -depth 8 txt:- | awk '{print $3}' | sort -u; }
grep -qi '#FF0000' <<<"$(colours 21)" || e2e_fail "no \"Game is Over !\" after the end ($SHOT)"
grep -qi '#0000FF' <<<"$(colours 71)" || e2e_fail "no final score after the end ($SHOT)"
refresh_keeps_screen ended

e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the game exited with $E2E_EXIT_CODE"
e2e_log "PASS"
