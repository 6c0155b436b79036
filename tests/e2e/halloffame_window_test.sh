#!/usr/bin/env bash
# The Hall of Fame in the real program under Xvfb: a game ending with a score
# that beats the tenth row opens "Hall Of Fame" with the focus in the name
# field, a name and Enter enter it, the Top 10 panel and the file show it, and a
# second start shows the same table. The name is typed with dead keys, as on a
# keyboard with accents, and reaches the file in Windows-1252. A close request
# while the name is asked for ends the program once the name is given.
# Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: halloffame_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
# "Téstür": dead keys give the accented letters through the input method.
NAME_KEYS=(T dead_acute e s t dead_diaeresis u r)
NAME_BYTES='T\xe9st\xfcr'

# The file before the game: ten rows "Seed" with the score -1, so that any
# score, even 0, beats the tenth row. -1 holds no byte 0x0A: 200 bytes.
for row in $(seq 10); do
    printf 'Seed\0\0\0\0\0\0\0\0\0\0\0\0\377\377\377\377'
done >"$WORK/Handstack.scr"
[ "$(stat -c %s "$WORK/Handstack.scr")" -eq 200 ] || e2e_fail "seed file is not 200 bytes"

# Client pixel (x, y) of a screenshot: the client area lies below the menu
# bar's rows, which are what the window has beyond 382 rows.
client_pixel() {
    e2e_pixel "$1" "$2" $(($3 + TOP))
}

# The dialog's navy caption bar runs across the board and the left area, where
# nothing else is navy: two of its pixels tell that it is open.
CAPTION=000080
dialog_open() {
    local shot="$E2E_TMP/dialog.png"
    e2e_screenshot "$WID" "$shot"
    [ "$(client_pixel "$shot" 120 85)" = "$CAPTION" ] && [ "$(client_pixel "$shot" 300 85)" = "$CAPTION" ]
}

# Does the Top 10 panel's row 0 show blue text (the name) in its left half?
name_in_row0() {
    local pixels
    pixels=$(convert "$1" -crop "59x14+394+$((201 + TOP))" +repage -depth 8 txt:-)
    grep -qi '#0000FF' <<<"$pixels"
}

start_game() {
    e2e_start_game
    sleep 0.5
}

# play_to_dialog: F1, then drops until the game ends and the dialog opens.
play_to_dialog() {
    e2e_key "$WID" F1
    e2e_drop_until "$WID" dialog_open || {
        e2e_screenshot "$WID" "$BUILD/halloffame_window_test-failure.png" || true
        e2e_fail "no Hall Of Fame dialog after the drops (screenshot: $BUILD/halloffame_window_test-failure.png)"
    }
    e2e_log "the Hall Of Fame dialog is open after at most $E2E_DROPS drops"
    # The box takes no typing in its first 0.4 s.
    sleep 0.5
    # Drops sent after that went into the name field, where the focus is:
    # cleared first.
    xdotool key --window "$WID" --delay 20 End $(printf 'BackSpace %.0s' $(seq 10))
}

# --- First run: play until the game ends, type the name (the focus is in
# the field: no Tab, no click), Enter. One X server serves the three runs.
e2e_start_xvfb 1024x768
start_game
play_to_dialog
e2e_screenshot "$WID" "$BUILD/halloffame_window_test-dialog.png"
for key in "${NAME_KEYS[@]}"; do
    e2e_key "$WID" "$key"
done
e2e_key "$WID" Return
sleep 0.5
dialog_open && e2e_fail "the dialog is still open after Enter"
SHOT1="$BUILD/halloffame_window_test-after.png"
e2e_screenshot "$WID" "$SHOT1"
name_in_row0 "$SHOT1" || e2e_fail "the Top 10 panel shows no name in row 0 ($SHOT1)"

# The file: row 0 is the name with a score of at least 0, row 1 a seed row.
python3 - "$WORK/Handstack.scr" "$NAME_BYTES" <<'PY' || e2e_fail "the file does not hold the new row"
import struct, sys
data = open(sys.argv[1], "rb").read().replace(b"\r\n", b"\n")
assert len(data) == 200, len(data)
name, score = data[:16].split(b"\0")[0], struct.unpack("<i", data[16:20])[0]
assert name == sys.argv[2].encode().decode("unicode_escape").encode("latin-1") and score >= 0, (name, score)
assert data[20:24] == b"Seed" and struct.unpack("<i", data[36:40])[0] == -1
PY
cp "$WORK/Handstack.scr" "$E2E_TMP/after-first.scr"

e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the game exited with $E2E_EXIT_CODE"

# --- Second run: the same table in the panel, the file untouched.
start_game
SHOT2="$BUILD/halloffame_window_test-second.png"
e2e_screenshot "$WID" "$SHOT2"
panel() { convert "$1" -crop "118x140+394+$((201 + TOP))" +repage -depth 8 rgb:-; }
[ "$(panel "$SHOT1" | md5sum)" = "$(panel "$SHOT2" | md5sum)" ] \
    || e2e_fail "the second start shows another Top 10 ($SHOT1, $SHOT2)"
cmp -s "$WORK/Handstack.scr" "$E2E_TMP/after-first.scr" || e2e_fail "the second start changed the file"
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the second run exited with $E2E_EXIT_CODE"

# --- Third run: a close request while the name is asked for. The dialog
# stays until it is answered; then the score is saved and the program ends.
start_game
play_to_dialog
e2e_close "$WID"
sleep 0.5
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "a close request ended the program before the name was given"
dialog_open || e2e_fail "the dialog closed on a close request"
for letter in L a t e; do
    e2e_key "$WID" "$letter"
done
e2e_key "$WID" Return
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the third run exited with $E2E_EXIT_CODE"
python3 - "$WORK/Handstack.scr" <<'PY' || e2e_fail "the name given after the close request is not in the file"
import sys
data = open(sys.argv[1], "rb").read().replace(b"\r\n", b"\n")
assert b"Late\0" in data, data
PY
e2e_log "PASS"
