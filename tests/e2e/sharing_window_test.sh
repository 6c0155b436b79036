#!/usr/bin/env bash
# Sharing from the real program under Xvfb: a score server started by the
# test (handstack-server on a free loopback port, SQLite in a temporary
# folder), the game started with --server; a game played to its end enters
# the local Top 10, and its replay reaches the server in the background:
# accepted with the replayed score, which is the local table's, and listed by
# GET; a game on the menu's Ranked Deal enters the ranked board. The address
# is kept in the settings file, the queue is left empty.
# Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: sharing_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"

# The file is there before the server starts: the background job opens it
# only once it runs, which under load may be after the first look below.
: >"$E2E_TMP/server.out"
"$BUILD/handstack-server" --listen 127.0.0.1:0 --database "sqlite:$E2E_TMP/scores.db" >"$E2E_TMP/server.out" 2>&1 &
SERVER_PID=$!
E2E_PIDS+=("$SERVER_PID")
# Up to 30 s on a loaded machine, or until the server has ended.
PORT=""
for i in $(seq 300); do
    PORT=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$E2E_TMP/server.out")
    [ -n "$PORT" ] && break
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.1
done
[ -n "$PORT" ] || { cat "$E2E_TMP/server.out" >&2; e2e_fail "the score server did not start"; }
URL="http://127.0.0.1:$PORT"
e2e_log "score server at $URL"

# Ten rows scoring -1: any game enters the table.
for row in $(seq 10); do printf 'Seed\0\0\0\0\0\0\0\0\0\0\0\0\377\377\377\377'; done >"$WORK/Handstack.scr"

e2e_start_xvfb 1024x768
(cd "$WORK" && exec "$GAME" --server "$URL") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
E2E_APP_PID=$!
E2E_PIDS+=("$E2E_APP_PID")
WID=$(xdotool search --sync --onlyvisible --name "^Handstack 1.0" 2>/dev/null | head -n1)
[ -n "$WID" ] || e2e_fail "no game window"
read -r E2E_WIDTH height < <(e2e_window_size "$WID")
TOP=$((height - 382))
sleep 0.5

# F1, then drops until the name box opens.
e2e_drop_to_name_box "$WID" "$BUILD/sharing_window_test-failure.png"
sleep 0.5
xdotool key --window "$WID" --delay 20 End $(printf 'BackSpace %.0s' $(seq 10))
xdotool type --window "$WID" --delay 40 Sharer
e2e_key "$WID" Return
e2e_log "the game ended and entered the local table as Sharer"

# The server's board, polled until the game arrives (sent in the background).
python3 - "$URL" "$WORK/Handstack.scr" <<'PY' || e2e_fail "the game did not reach the server as it scored"
import json, struct, sys, time, urllib.request
url, table = sys.argv[1], sys.argv[2]
image = open(table, "rb").read().replace(b"\r\n", b"\n")
local = struct.unpack("<i", image[16:20])[0]
for _ in range(100):
    rows = json.load(urllib.request.urlopen(url + "/api/v1/scores?board=all"))
    if rows:
        break
    time.sleep(0.1)
assert rows, "no row on the server"
row = rows[0]
assert row["name"] == "Sharer" and row["score"] == local, (row, local)
replay = urllib.request.urlopen(url + "/api/v1/replays/%d" % row["id"]).read()
assert replay[:3] == b"HSR", replay[:8]
print("on the server:", row, "local score", local)
PY
# A ranked game: Replay > Ranked Deal (the menu's last item) asks the server
# for a deal; the game on it enters the ranked board.
xdotool key --window "$WID" F10
sleep 0.3
# Down opens the popup at its first item, Up wraps to its last.
xdotool key --window "$WID" Right Right Down Up Return
sleep 1
e2e_log "the ranked game: drops until its name box opens"
e2e_drop_in_game_to_name_box "$WID" "$BUILD/sharing_window_test-failure.png"
sleep 0.5
xdotool key --window "$WID" --delay 20 End $(printf 'BackSpace %.0s' $(seq 10))
xdotool type --window "$WID" --delay 40 Ranker
e2e_key "$WID" Return
python3 - "$URL" <<'PY' || e2e_fail "the ranked game is not on the ranked board"
import json, sys, time, urllib.request
url = sys.argv[1]
for _ in range(100):
    rows = json.load(urllib.request.urlopen(url + "/api/v1/scores?board=ranked"))
    if rows:
        break
    time.sleep(0.1)
assert [row["name"] for row in rows] == ["Ranker"], rows
print("ranked:", rows[0])
PY
e2e_log "a Ranked Deal game entered the ranked board"

grep -qx "ShareServer=$URL" "$WORK/Handstack.ini" || e2e_fail "the settings file does not keep the address: $(cat "$WORK/Handstack.ini")"
# The row is listed as soon as the server has it; the game drops its queued
# copy once it has read the answer, a moment later.
for i in $(seq 100); do
    [ -z "$(ls -A "$WORK/scores-queue" 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(ls -A "$WORK/scores-queue" 2>/dev/null)" ] || e2e_fail "the queue still holds $(ls "$WORK/scores-queue")"
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
e2e_log "accepted by the server with the local table's score; the address kept; nothing left in the queue"
