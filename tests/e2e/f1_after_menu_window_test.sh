#!/usr/bin/env bash
# F1 after the menu has been used, in the real window under Xvfb, with the
# keyboard alone and no mouse movement at all: the menu opened with F10 and
# closed with Escape, then F1; the menu opened with F10 and Abort chosen with
# the arrows and Enter, then F1. Each time the new game's card must fall at
# once. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: f1_after_menu_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"

# NAME: F1, then a card must move down its column between two screenshots.
f1_starts_a_falling_game() {
    local name=$1 a="$E2E_TMP/$1-a.png" b="$E2E_TMP/$1-b.png"
    e2e_key "$WID" F1
    sleep 0.6
    e2e_screenshot "$WID" "$a"
    sleep 1.0
    e2e_screenshot "$WID" "$b"
    if ! e2e_card_moved "$a" "$b"; then
        cp "$a" "$BUILD/f1_after_menu_window_test-$name-a.png"
        cp "$b" "$BUILD/f1_after_menu_window_test-$name-b.png"
        e2e_fail "$name: the new game stands still (screenshots kept in $BUILD)"
    fi
    e2e_log "$name: the card falls in column $E2E_MOVED"
}

e2e_start_xvfb 1024x768
# The pointer is put outside the (centred) window before it opens, and never moved again.
xdotool mousemove 0 0
e2e_start_game
sleep 0.5

# The menu opened and closed without a choice.
e2e_key "$WID" F10
sleep 0.3
e2e_key "$WID" Escape
sleep 0.3
f1_starts_a_falling_game escape

# Abort chosen from the Game menu with the keyboard: Start, Pause, Abort.
e2e_key "$WID" F10
sleep 0.2
for key in Down Down Down; do
    e2e_key "$WID" "$key"
    sleep 0.2
done
e2e_key "$WID" Return
sleep 0.5
# The Abort wiped the board: no card anywhere in its upper part.
e2e_screenshot "$WID" "$E2E_TMP/aborted.png"
[ "$(e2e_card_tops "$E2E_TMP/aborted.png" | grep -vc ' -$' || true)" = 0 ] ||
    { cp "$E2E_TMP/aborted.png" "$BUILD/f1_after_menu_window_test-aborted.png"; e2e_fail "Abort was not chosen"; }
f1_starts_a_falling_game abort

e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the game exited with $E2E_EXIT_CODE"
e2e_log "PASS"
