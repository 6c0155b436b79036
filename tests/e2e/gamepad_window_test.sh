#!/usr/bin/env bash
# A whole game with a game pad and no keyboard, in the real SDL backend under
# Xvfb. These machines have no /dev/uinput: the pad is SDL's own virtual
# joystick, which the game attaches when told through HANDSTACK_TEST_PAD (a
# FIFO) and which SDL announces and maps as it does a plugged-in pad. Attached
# after start: Back opens the menu, Down and A choose Start; the D-pad moves
# the card, Y changes it, A drops it, Start pauses and goes on; pulled out mid-
# game the game pauses; the game played to its end, A takes the name box as it
# stands. Also: a drop key held through the end types nothing into the name,
# and what is typed after the box shows is kept. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: gamepad_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"

# Ten rows "Seed" at -1: any score opens the name box at the end.
seed_table() {
    for row in $(seq 10); do
        printf 'Seed\0\0\0\0\0\0\0\0\0\0\0\0\377\377\377\377'
    done >"$WORK/Handstack.scr"
}
seed_table

mkfifo "$E2E_TMP/pad"
# Held open here, so that the game's reads never wait and the lines arrive whole.
exec 7<>"$E2E_TMP/pad"
export HANDSTACK_TEST_PAD="$E2E_TMP/pad"
pad() {
    printf '%s\n' "$*" >&7
    sleep 0.15
}
tap() {
    pad press "$1"
    pad release "$1"
}
shot() {
    e2e_screenshot "$WID" "$E2E_TMP/$1.png"
    printf '%s\n' "$E2E_TMP/$1.png"
}
# The falling card's column and top (client rows), "-" when none falls.
falling() {
    local line
    while read -r line; do
        [ "${line#* }" != - ] && { printf '%s\n' "$line"; return; }
    done < <(e2e_card_tops "$1")
    printf -- '- -\n'
}
CAPTION=000080
dialog_open() {
    local s
    s=$(shot dialog)
    [ "$(e2e_pixel "$s" 120 $((85 + TOP)))" = "$CAPTION" ] && [ "$(e2e_pixel "$s" 300 $((85 + TOP)))" = "$CAPTION" ]
}
row0_name() {
    python3 - "$WORK/Handstack.scr" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
print(data[:16].split(b"\0")[0].decode("cp1252"))
PY
}

e2e_start_xvfb 1024x768
e2e_start_game
sleep 0.5
pad attach
sleep 0.5

# The menu by the pad: Back (F10) selects the bar, Down opens "Game" at
# "Start", A (Enter) chooses it.
tap back
sleep 0.3
MENU=$(shot menu-bar)
tap down
sleep 0.3
MENU_OPEN=$(shot menu-open)
tap a
sleep 1.2
read -r column top < <(falling "$(shot started)")
[ "$column" != - ] || e2e_fail "no card falls after Start chosen with the pad ($MENU, $MENU_OPEN)"
e2e_log "a card falls in column $column at row $top"

# Left, or right from column 0: the card changes column.
direction=left want=$((column - 1))
[ "$column" -gt 0 ] || { direction=right want=1; }
tap "$direction"
read -r moved _ < <(falling "$(shot moved)")
[ "$moved" = "$want" ] || e2e_fail "the D-pad's $direction moved the card from $column to $moved, not $want"
e2e_log "D-pad $direction: column $column -> $moved"

# Y changes the card: the top of the falling card (its rank and suit), read
# where the card stands in each picture, differs. A deal may hold the same
# card twice: then the next Y shows the third.
card_top() {
    local t
    read -r _ t < <(falling "$1")
    convert "$1" -crop "48x14+$((163 + 50 * moved))+$((t + 1 + TOP))" +repage -depth 8 txt:- | tail -n +2 | awk '{print $3}' | md5sum
}
BEFORE=$(shot before-change)
changed=0
for i in 1 2; do
    tap y
    AFTER=$(shot after-change-$i)
    [ "$(card_top "$BEFORE")" != "$(card_top "$AFTER")" ] && { changed=1; break; }
    BEFORE=$AFTER
done
[ "$changed" = 1 ] || e2e_fail "Y did not change the card ($BEFORE, $AFTER)"
e2e_log "Y changed the falling card"

# A drops it: no card is left in the upper board, the column has grown.
tap a
sleep 0.05
read -r after _ < <(falling "$(shot dropped)")
# The landed card's black frame at its left edge, on the floor.
floor=$(e2e_pixel "$E2E_TMP/dropped.png" $((162 + 50 * moved)) $((340 + TOP)))
[ "$floor" = 000000 ] || e2e_fail "A did not drop the card into column $moved ($E2E_TMP/dropped.png: $floor)"
e2e_log "A dropped the card into column $moved"

# Start pauses: the card stands still; Start again goes on.
sleep 1.2
pad press start
pad release start
sleep 0.3
P1=$(shot paused-1)
sleep 1
P2=$(shot paused-2)
cmp -s <(convert "$P1" -crop "200x380+162+$TOP" rgb:-) <(convert "$P2" -crop "200x380+162+$TOP" rgb:-) ||
    e2e_fail "the board moved while paused by Start ($P1, $P2)"
tap start
sleep 1
P3=$(shot going-on)
! cmp -s <(convert "$P2" -crop "200x380+162+$TOP" rgb:-) <(convert "$P3" -crop "200x380+162+$TOP" rgb:-) ||
    e2e_fail "Start did not go on ($P2, $P3)"
e2e_log "Start pauses and goes on"

# Pulled out mid-game: the game pauses at once.
pad detach
sleep 0.3
D1=$(shot detached-1)
sleep 1.5
D2=$(shot detached-2)
cmp -s <(convert "$D1" -crop "200x380+162+$TOP" rgb:-) <(convert "$D2" -crop "200x380+162+$TOP" rgb:-) ||
    e2e_fail "the game goes on with the pad pulled out ($D1, $D2)"
e2e_log "the pad pulled out: the game stands still"

# Plugged in again: Start goes on, then A drops card after card to the end;
# once the name box takes input, A takes it (Enter) as it stands.
pad attach
sleep 0.5
tap start
ended=0
for i in $(seq 300); do
    tap a
    if [ $((i % 4)) -eq 0 ] && { dialog_open || [ "$(row0_name)" != Seed ]; }; then
        ended=1
        break
    fi
done
[ "$ended" = 1 ] || e2e_fail "the game did not end with A"
sleep 0.6
dialog_open && tap a
sleep 0.5
dialog_open && e2e_fail "A did not take the name box"
[ "$(row0_name)" = "" ] || e2e_fail "the name box took \"$(row0_name)\", not the field as it stood"
e2e_log "A took the name box as it stood: row 0 is the new score with no name"
pad detach
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"

# --- The keyboard: M held through the game's end (it repeats, dropping card
# after card) types nothing into the name; "Zed" typed after the box shows is
# the name.
seed_table
e2e_start_game
sleep 0.5
e2e_key "$WID" F1
sleep 0.3
xdotool keydown --window "$WID" m
opened=0
for i in $(seq 150); do
    sleep 0.2
    if dialog_open; then
        opened=1
        break
    fi
done
sleep 0.6  # M goes on repeating into the box
xdotool keyup --window "$WID" m
[ "$opened" = 1 ] || e2e_fail "the game did not end with M held"
xdotool key --window "$WID" --delay 30 Z e d Return
sleep 0.5
dialog_open && e2e_fail "the name box is still open after Enter"
[ "$(row0_name)" = Zed ] || e2e_fail "the name is \"$(row0_name)\", not Zed"
e2e_log "M held through the end: the name is Zed"
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
e2e_log "PASS"
