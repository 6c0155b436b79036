#!/usr/bin/env bash
# The real game under a file size limit (ulimit -f), under Xvfb: it starts and
# shows its window under any limit, even 0, where the input method's compose
# table cannot be written (one line on stderr says so); dead keys then still
# give their accented letters, through the locale's own table, and a name typed
# with them reaches the file. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: size_limit_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
export LANG=C.UTF-8 HOME="$E2E_TMP/home"
unset LC_ALL LC_CTYPE XCOMPOSEFILE XDG_CONFIG_HOME
mkdir -p "$HOME"

# The game started through a wrapper that sets the limit (1024-byte blocks)
# for the game alone: this script's own files are not limited. Its stderr goes
# through a pipe to a reader started before the limit, so that the line can be
# read even under a limit of 0; with STDERR_AS_FILE=1 it is the file itself.
REAL_GAME=$GAME
GAME="$E2E_TMP/limited-game"
cat >"$GAME" <<WRAP
#!/usr/bin/env bash
[ "\${STDERR_AS_FILE:-0}" = 1 ] || exec 2> >(exec cat >&2)
ulimit -f "\$LIMIT" || exit 97
exec "$REAL_GAME"
WRAP
chmod +x "$GAME"

COMPOSE_LINE="handstack: the input method's compose table cannot be written (file size limit); the locale's own is used"

seed_file() {
    for row in $(seq 10); do
        printf 'Seed\0\0\0\0\0\0\0\0\0\0\0\0\377\377\377\377'
    done >"$WORK/Handstack.scr"
}

navy_pixels() { e2e_navy_pixels "$WID"; }

# started LIMIT [SAID]: the game under LIMIT shows its window, has said
# exactly SAID on stderr (the one line unless told), and is still running.
started() {
    export LIMIT=$1
    local said=${2-$COMPOSE_LINE}
    e2e_start_game
    sleep 1
    kill -0 "$E2E_APP_PID" 2>/dev/null || { e2e_app_output; e2e_fail "limit $1: the game ended at start"; }
    [ "$(cat "$E2E_TMP/app.err")" = "$said" ] || { e2e_app_output; e2e_fail "limit $1: stderr is not '$said'"; }
    e2e_log "limit $1: the window is shown, '$said' said"
}

closed() {
    e2e_close "$WID"
    e2e_wait_exit "$E2E_APP_PID" 10
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "limit $LIMIT: the game exited with $E2E_EXIT_CODE"
}

e2e_start_xvfb 1024x768

# --- No file may grow at all: with the Hall of Fame file there the game plays
# as ever; without it, its creation fails with the usual message, and the game
# goes on.
seed_file
started 0
e2e_key "$WID" F1
sleep 0.5
e2e_key "$WID" m
sleep 0.3
kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "limit 0: the game ended in play"
closed
rm "$WORK/Handstack.scr"
started 0
before=$(navy_pixels)
[ "$before" -gt 500 ] || e2e_fail "limit 0, no file: no \"File write failed.\" box at start"
e2e_key "$WID" Return
sleep 0.3
[ "$(navy_pixels)" -lt "$before" ] || e2e_fail "limit 0, no file: the box did not close"
[ ! -e "$WORK/Handstack.scr" ] || [ ! -s "$WORK/Handstack.scr" ] || e2e_fail "limit 0: a file was written"
closed
# stderr itself a file under the limit: the line cannot be written, and is
# lost; the game starts all the same.
seed_file
STDERR_AS_FILE=1 started 0 ""
closed

# --- 4 KB: the file (200 bytes) fits, the compose table (4 KB and more) does
# not. A game to its end, the name typed with dead keys: "Téstür".
seed_file
started 4
e2e_drop_to_name_box "$WID" "$BUILD/size_limit_window_test-failure.png"
sleep 0.6  # the name box types nothing in its first 0.4 s
e2e_key "$WID" End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
for key in T dead_acute e s t dead_diaeresis u r; do
    e2e_key "$WID" "$key"
done
e2e_key "$WID" Return
sleep 0.5
python3 - "$WORK/Handstack.scr" <<'PY' || e2e_fail "the file does not hold the name typed with dead keys: $(od -c "$WORK/Handstack.scr" | head -3)"
import sys
data = open(sys.argv[1], "rb").read().replace(b"\r\n", b"\n")
assert len(data) == 200, len(data)
assert data[:16].split(b"\0")[0] == "Téstür".encode("cp1252"), data[:16]
PY
closed
e2e_log "PASS"
