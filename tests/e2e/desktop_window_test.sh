#!/usr/bin/env bash
# The game on a desktop under a real window manager (openbox, Xvfb): another
# window taking the focus pauses a running game (the card stands still 5 s, the
# board says "Paused") until P; a minimised window stays minimised and the game
# pauses; F11 shows the board fullscreen at the largest whole zoom, centred on
# black, where the menu, a dialog and the mouse work, and F11 (or Alt+Enter)
# brings the window back at its size and place; with Pause When Inactive off a
# lost focus pauses nothing. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: desktop_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
command -v openbox >/dev/null || e2e_fail "openbox is not installed (scripts/setup.sh lists it)"

e2e_start_xvfb 1280x1024
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 100); do
    xprop -root _OB_THEME 2>/dev/null | grep -q '=' && break
    sleep 0.05
done

shot() {
    e2e_screenshot "$WID" "$E2E_TMP/$1.png"
    printf '%s\n' "$E2E_TMP/$1.png"
}
board() { convert "$1" -crop "200x380+162+$TOP" rgb:- | md5sum; }
# The message box's text is blue "Paused" (or another text) on grey.
says_paused() {
    local pixels
    pixels=$(convert "$1" -crop "121x16+392+$((21 + TOP))" +repage -depth 8 txt:-)
    grep -qi '#0000FF' <<<"$pixels"
}
focused() { xdotool getwindowfocus; }
geometry() { xdotool getwindowgeometry "$WID" | awk '/Position/ {print $2} /Geometry/ {print $2}' | tr '\n' ' '; }

e2e_start_game
sleep 0.5
xdotool windowactivate --sync "$WID" 2>/dev/null || true
e2e_key "$WID" F1
sleep 1

# --- Another window takes the focus: the game pauses and stays so.
xlogo -geometry 200x200+900+700 &
E2E_PIDS+=($!)
LOGO=$(e2e_wait_window xlogo 10)
xdotool windowactivate --sync "$LOGO" 2>/dev/null || xdotool windowfocus --sync "$LOGO"
sleep 0.5
[ "$(focused)" != "$WID" ] || e2e_fail "the game's window kept the focus"
A=$(shot away-1)
sleep 5
B=$(shot away-2)
[ "$(board "$A")" = "$(board "$B")" ] || e2e_fail "the card moved in the 5 s the window had no focus ($A, $B)"
says_paused "$B" || e2e_fail "the board does not say the game is paused ($B)"
# The focus back: still paused; P goes on.
xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"
sleep 1
C=$(shot back)
[ "$(board "$B")" = "$(board "$C")" ] || e2e_fail "the focus coming back went on with the game"
e2e_key "$WID" p
sleep 1
D=$(shot going-on)
[ "$(board "$C")" != "$(board "$D")" ] || e2e_fail "P did not go on"
e2e_log "focus lost: paused 5 s with the mark; P went on"

# --- Minimised: the window stays minimised, the game pauses.
xdotool windowminimize --sync "$WID"
sleep 1
state=$(xprop -id "$WID" WM_STATE | awk '/window state/ {print $3}')
[ "$state" = Iconic ] || e2e_fail "the minimised window came back (WM_STATE $state)"
xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowmap --sync "$WID"
sleep 0.5
E=$(shot unminimised)
sleep 1
F=$(shot unminimised-2)
[ "$(board "$E")" = "$(board "$F")" ] || e2e_fail "the game went on after the window was minimised"
e2e_key "$WID" p
e2e_log "minimised: stayed so, and the game paused"

# --- Fullscreen: the whole screen, the board at zoom 2 (1280 x 1024 holds 2 x
# 523 x 402, the menu bar and the client area), centred, black around it.
BEFORE_PLACE=$(geometry)
# Paused, so that the window's picture and the fullscreen one are the same frame.
e2e_key "$WID" p
sleep 0.3
WINDOWED=$(shot windowed)
e2e_key "$WID" F11
sleep 1.5
ROOT="$E2E_TMP/fullscreen.png"
import -window root "png:$ROOT"
cp "$ROOT" "$BUILD/desktop_window_test-fullscreen.png"
left=$(( (1280 - 2 * 523) / 2 )) top=$(( (1024 - 2 * 402) / 2 ))
for point in "5 5" "$((left - 1)) 500" "640 $((top - 1))" "1275 1019" "$((left + 1046)) 500" "640 $((top + 804))"; do
    [ "$(e2e_pixel "$ROOT" $point)" = 000000 ] || e2e_fail "not black at $point around the board ($ROOT)"
done
# Exactly the window's picture, each pixel a 2 x 2 square.
cmp -s <(convert "$WINDOWED" -scale 200% rgb:-) <(convert "$ROOT" -crop "1046x804+$left+$top" +repage rgb:-) ||
    e2e_fail "the fullscreen board is not the window's picture at zoom 2 ($WINDOWED, $ROOT)"
e2e_key "$WID" p
# The mouse there: Game > Help opens the Help box, Enter closes it.
xdotool mousemove $((left + 40)) $((top + 18)) click 1
sleep 0.4
# Help is the fourth item, after a separator: row 88 of the window, 176 here.
xdotool mousemove $((left + 60)) $((top + 176)) click 1
sleep 0.6
HELP="$E2E_TMP/fullscreen-help.png"
import -window root "png:$HELP"
cp "$HELP" "$BUILD/desktop_window_test-fullscreen-help.png"
# The Help box's navy caption bar.
navy=$(e2e_colour_count 000080 "$HELP" -crop "1000x700+140+100" +repage)
[ "$navy" -gt 500 ] || e2e_fail "no Help box in fullscreen ($HELP)"
e2e_key "$WID" Return
sleep 0.4
# Back: the window at its size and place.
e2e_key "$WID" alt+Return
sleep 1.5
AFTER_PLACE=$(geometry)
[ "$AFTER_PLACE" = "$BEFORE_PLACE" ] || e2e_fail "back from fullscreen at $AFTER_PLACE, not $BEFORE_PLACE"
e2e_log "fullscreen at zoom 2 centred on black, the menu and Help worked; back at $AFTER_PLACE"

# --- Pause When Inactive off (Option menu, the keyboard): a lost focus pauses nothing.
e2e_key "$WID" F1
sleep 0.5
xdotool mousemove --window "$WID" 70 9 click 1
sleep 0.3
# Pause When Inactive, the seventh item of Option: row 29 + 6 x 17.
xdotool mousemove --window "$WID" 100 131 click 1
sleep 0.3
# The menu's freeze ends as the mouse comes back over the board.
xdotool mousemove --window "$WID" 260 250
sleep 0.3
xdotool windowactivate --sync "$LOGO" 2>/dev/null || xdotool windowfocus --sync "$LOGO"
sleep 0.3
G=$(shot option-off-1)
sleep 1.5
H=$(shot option-off-2)
[ "$(board "$G")" != "$(board "$H")" ] || e2e_fail "with Pause When Inactive off the game paused all the same"
grep -q '^PauseWhenInactive=0$' "$WORK/Handstack.ini" || e2e_fail "Handstack.ini does not keep the option: $(cat "$WORK/Handstack.ini" 2>&1)"
e2e_log "Pause When Inactive off: the game goes on without the focus, and Handstack.ini keeps it"

e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "PASS"
