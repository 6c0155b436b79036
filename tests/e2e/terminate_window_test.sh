#!/usr/bin/env bash
# A termination request (SIGTERM, SIGINT, SIGHUP) ends the real game under
# Xvfb with exit code 0 even while a dialog is open: the Help box opened from
# the menu with the keyboard, and the Hall Of Fame name entry at the end of a
# game, whose score is then saved under the name typed so far. Handstack.scr
# stays whole. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: terminate_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"

start_game() {
    e2e_start_game
    sleep 0.5
}

navy_pixels() { e2e_navy_pixels "$WID"; }

# Waits for the box to open: many more navy pixels than before it.
wait_dialog() {
    local before=$1 what=$2 i
    for i in $(seq 50); do
        [ "$(navy_pixels)" -gt $((before + 500)) ] && return 0
        sleep 0.1
    done
    e2e_screenshot "$WID" "$BUILD/terminate_window_test-failure.png" || true
    e2e_fail "$what did not open (screenshot: $BUILD/terminate_window_test-failure.png)"
}

# terminate SIGNAL WHAT: sends it and expects the program to end with 0 within 5 s.
terminate() {
    local started=$SECONDS
    kill "-$1" "$E2E_APP_PID"
    e2e_wait_exit "$E2E_APP_PID" 5
    [ "$E2E_EXIT_CODE" -eq 0 ] || { e2e_app_output; e2e_fail "$2: the game exited with $E2E_EXIT_CODE after $1"; }
    e2e_log "$2: $1 ended the game with 0 in about $((SECONDS - started)) s"
}

# check_file EXPECTED: the file holds ten rows; EXPECTED is Python run on rows
# (a list of (name, score)).
check_file() {
    python3 - "$WORK/Handstack.scr" "$1" <<'PY' || e2e_fail "Handstack.scr is not whole: $(od -c "$WORK/Handstack.scr" | head -5)"
import struct, sys
data = open(sys.argv[1], "rb").read().replace(b"\r\n", b"\n")
assert len(data) == 200, len(data)
rows = [(data[i:i + 16].split(b"\0")[0], struct.unpack("<i", data[i + 16:i + 20])[0]) for i in range(0, 200, 20)]
assert eval(sys.argv[2]), rows
PY
}

# --- The Help box from the menu: Alt opens the bar, Enter the Game menu,
# Down to Help (past Pause, Abort and the separator), Enter. Then SIGTERM.
e2e_start_xvfb 1024x768
start_game
[ -s "$WORK/Handstack.scr" ] || e2e_fail "the game made no Handstack.scr"
before=$(navy_pixels)
e2e_key "$WID" Alt_L
sleep 0.2
e2e_key "$WID" Return Down Down Down Return
wait_dialog "$before" "the Help box"
terminate TERM "Help box"
check_file 'all(r == (b"Guest", 0) for r in rows)'

# --- The same box, and SIGINT.
start_game
before=$(navy_pixels)
e2e_key "$WID" Alt_L
sleep 0.2
e2e_key "$WID" Return Down Down Down Return
wait_dialog "$before" "the Help box"
terminate INT "Help box"
check_file 'all(r == (b"Guest", 0) for r in rows)'

# --- The Hall Of Fame entry: ten rows "Seed" at -1, so that any score beats
# the tenth row; a game is played to its end, a name typed but never
# confirmed, then the signal. The score is entered under the name as the field
# shows it, as OK would, and saved; SIGHUP (the terminal closed) too.
ended_in_dialog() {
    local signal=$1 name=$2
    for row in $(seq 10); do
        printf 'Seed\0\0\0\0\0\0\0\0\0\0\0\0\377\377\377\377'
    done >"$WORK/Handstack.scr"
    start_game
    e2e_drop_to_name_box "$WID" "$BUILD/terminate_window_test-failure.png"
    # The name box types nothing in its first 0.4 s; drops pressed after that
    # may have typed into the field.
    sleep 0.6
    e2e_key "$WID" End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    # shellcheck disable=SC2046  # one key per letter
    e2e_key "$WID" $(grep -o . <<<"$name")
    sleep 0.3
    terminate "$signal" "Hall Of Fame entry"
    check_file "rows[0][0] == b\"$name\" and rows[0][1] >= 0 and all(r == (b\"Seed\", -1) for r in rows[1:])"
}
ended_in_dialog TERM Sig
ended_in_dialog INT Int
ended_in_dialog HUP Hup
e2e_log "PASS"
