#!/usr/bin/env bash
# Replays in the real program under Xvfb: a game played to its end enters the
# Hall of Fame and is kept in replays/ with its row's link; the title names its
# deal; --replay of the file (at 4x) shows at every landing and at its end the
# very pixels the game showed, as both windows' pixels read back from the X
# server say; --verify prints its score; the same file with one input changed
# exits 1, a damaged one 2.
# Argument: the build folder.
#
# Everything waits on what the program does (a report line, a title, a
# dialog's pixels), each with a generous deadline, never on a fixed pause:
# on a loaded machine the program is slow, not wrong.
set -euo pipefail
BUILD=${1:?usage: replay_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"

# Ten rows "Seed" at -1: any score enters the table.
for row in $(seq 10); do
    printf 'Seed\0\0\0\0\0\0\0\0\0\0\0\0\377\377\377\377'
done >"$WORK/Handstack.scr"
# Games start at level 8, where a card falls the board's height in seconds.
printf '[Handstack]\nStartLevel=8\n' >"$WORK/Handstack.ini"

# The program's report of what its window shows (its client area but the Top
# 10 panel, read back from the X server) at every landing and at the game's end.
LIVE_REPORT="$E2E_TMP/live.report"
REPLAY_REPORT="$E2E_TMP/replay.report"
export HANDSTACK_REPORT_SHOWN="$LIVE_REPORT"
: >"$LIVE_REPORT"

# wait_until SECONDS COMMAND...: true once COMMAND is, false at the deadline.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
lines() { grep -c "^$2 " "$1" || true; }
more_lines() { [ "$(lines "$1" "$2")" -gt "$3" ]; }

CAPTION=000080
dialog_open() {
    local shot="$E2E_TMP/dialog.png"
    e2e_screenshot "$WID" "$shot"
    [ "$(e2e_pixel "$shot" 120 $((85 + TOP)))" = "$CAPTION" ] && [ "$(e2e_pixel "$shot" 300 $((85 + TOP)))" = "$CAPTION" ]
}
dialog_closed() { ! dialog_open; }
title_names_deal() { [[ "$(xdotool getwindowname "$WID")" =~ ^"Handstack 1.0 - deal "[34679FHJKMQRTWXY]{4}$ ]]; }
# drop_lands BEFORE: true once a landing beyond BEFORE is reported, false
# once the name box is seen open (looked at each second without a landing:
# a screenshot costs more than a look at the report).
drop_lands() {
    local deadline=$((SECONDS + 120))
    while [ "$SECONDS" -lt "$deadline" ]; do
        wait_until 1 more_lines "$LIVE_REPORT" landing "$1" && return 0
        dialog_open && return 1
    done
    e2e_fail "a drop neither landed nor ended the game"
}

e2e_start_xvfb 1024x768
e2e_start_game
e2e_key "$WID" F1
wait_until 30 title_names_deal || e2e_fail "the title names no deal: '$(xdotool getwindowname "$WID")'"
TITLE_NOW=$(xdotool getwindowname "$WID")
CODE=${TITLE_NOW: -4}
# The first card falls all the way by the timer's ticks alone.
wait_until 120 more_lines "$LIVE_REPORT" landing 0 || e2e_fail "the first card did not land by itself"
# Then one drop at a time, some after a move or a cycle, each waited for
# until it has landed, until the Hall of Fame's name box opens (the spawn
# after the last landing finds no room).
MOVES=("" j k l)
opened=0
for i in $(seq 200); do
    before=$(lines "$LIVE_REPORT" landing)
    e2e_key "$WID" ${MOVES[$((i % 4))]} m
    drop_lands "$before" || {
        opened=1
        break
    }
done
[ "$opened" -eq 1 ] || e2e_fail "the game did not end after the drops"
xdotool key --window "$WID" --delay 20 End $(printf 'BackSpace %.0s' $(seq 10))
# The name box takes no keys in its first 0.4 s by its own clock, which began
# before the box could be seen: half a second after seeing it is past them.
sleep 0.5
xdotool type --window "$WID" --delay 30 Replay
e2e_key "$WID" Return
wait_until 60 more_lines "$LIVE_REPORT" end 0 || e2e_fail "the game's end was not reported after Enter"
wait_until 30 dialog_closed || e2e_fail "the name box is still open after Enter"
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 30
LANDINGS=$(lines "$LIVE_REPORT" landing)
e2e_log "the live game: $LANDINGS landings reported"
[ "$LANDINGS" -ge 5 ] || e2e_fail "only $LANDINGS landings: $(cat "$LIVE_REPORT")"
grep -q unread "$LIVE_REPORT" && e2e_fail "the window's pixels could not be read: $(grep unread "$LIVE_REPORT" | head -n1)"
# Every landing changes the board: a report that does not change reads nothing.
[ "$(cut -d' ' -f2 "$LIVE_REPORT" | uniq | wc -l)" -eq "$((LANDINGS + 1))" ] ||
    e2e_fail "two landings in a row reported one picture: $(cat "$LIVE_REPORT")"

# The replay kept, named by its start and deal, and linked to its row.
shopt -s nullglob
FILES=("$WORK"/replays/*.hsr)
[ "${#FILES[@]}" -eq 1 ] || e2e_fail "replays/ holds ${#FILES[@]} replays, not 1"
FILE=${FILES[0]}
[[ "$(basename "$FILE")" =~ ^[0-9]{8}-[0-9]{6}-${CODE}\.hsr$ ]] || e2e_fail "the replay's name $(basename "$FILE") does not name deal $CODE"
grep -qP "^-?[0-9]+\tReplay\t$(basename "$FILE")$" "$WORK/replays/index.txt" || e2e_fail "the index links no row to the replay: $(cat "$WORK/replays/index.txt")"
SIZE=$(stat -c %s "$FILE")
e2e_log "the replay: $(basename "$FILE"), $SIZE bytes"

# --verify: its score, from the file alone, with no display.
OUT=$(env -u DISPLAY "$GAME" --verify "$FILE") || e2e_fail "--verify of the game's own replay failed: $OUT"
[[ "$OUT" =~ ^score\ (-?[0-9]+)\ level\ ([0-9]+)\ hands\ ([0-9]+)$ ]] || e2e_fail "--verify printed '$OUT'"
SCORE=${BASH_REMATCH[1]}
[ "${BASH_REMATCH[2]}" -ge 8 ] || e2e_fail "the game ended at level ${BASH_REMATCH[2]}, below its start level 8"
CLAIMED=$(python3 -c "import struct,sys; print(struct.unpack_from('<i', open(sys.argv[1],'rb').read(), 26)[0])" "$FILE")
[ "$SCORE" = "$CLAIMED" ] || e2e_fail "--verify's score $SCORE is not the claimed $CLAIMED"

# One input changed (each drop in turn made a move, until the file no longer
# tells its game), the checksum made right again: 1. A damaged file: 2.
python3 - "$FILE" "$E2E_TMP/changed.hsr" "$E2E_TMP/damaged.hsr" <<'PY'
import struct, sys, zlib
data = bytearray(open(sys.argv[1], 'rb').read())
name = data[47]
ticket = struct.unpack_from('<H', data, 48 + name)[0]
events = 50 + name + ticket + 8
# The last drop (kind 3) of the events becomes a move to the right (kind 1).
for at in range(len(data) - 5, events - 1, -1):
    if data[at] >> 5 == 3 and (at == events or data[at - 1] >> 5 != 6):
        data[at] = (1 << 5) | (data[at] & 31)
        break
struct.pack_into('<I', data, len(data) - 4, zlib.crc32(bytes(data[:-4])) & 0xFFFFFFFF)
open(sys.argv[2], 'wb').write(data)
data[30] ^= 0x55
open(sys.argv[3], 'wb').write(data)
PY
set +e
WHY=$("$GAME" --verify "$E2E_TMP/changed.hsr" 2>&1)
STATUS=$?
set -e
[ "$STATUS" -eq 1 ] || e2e_fail "a replay with one input changed: exit $STATUS ($WHY)"
e2e_log "one input changed: $WHY"
set +e
WHY=$("$GAME" --verify "$E2E_TMP/damaged.hsr" 2>&1)
STATUS=$?
set -e
[ "$STATUS" -eq 2 ] && [[ "$WHY" == *checksum* ]] || e2e_fail "a damaged replay: exit $STATUS ($WHY)"

# --replay at 4x, to the end: the same pictures at every landing and at the end.
: >"$REPLAY_REPORT"
(cd "$WORK" && HANDSTACK_REPORT_SHOWN="$REPLAY_REPORT" exec "$GAME" --replay "$FILE") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
E2E_APP_PID=$!
E2E_PIDS+=("$E2E_APP_PID")
# The title names the replay's deal from the first frame on.
WID=$(e2e_wait_window "$TITLE - replay of deal $CODE" 30)
xdotool key --window "$WID" plus plus
wait_until 300 more_lines "$REPLAY_REPORT" end 0 || e2e_fail "the replay did not end: $(lines "$REPLAY_REPORT" landing) landings reported"
e2e_log "the replay: $(lines "$REPLAY_REPORT" landing) landings reported"
cmp -s "$LIVE_REPORT" "$REPLAY_REPORT" || {
    cp "$LIVE_REPORT" "$BUILD/replay_window_test-live.report"
    cp "$REPLAY_REPORT" "$BUILD/replay_window_test-replay.report"
    e2e_fail "the replay showed other pictures than its game: $(diff "$LIVE_REPORT" "$REPLAY_REPORT" | head -n 6 | tr '\n' ' ')"
}

# The report reads what a screenshot of the window shows: the replay's end,
# taken by import (the picture stays once shown), hashes as its report line.
read -r _ END_HASH AL AT AR AB _ OL OT OR OB < <(grep '^end ' "$REPLAY_REPORT")
[ "$AL $AT $AR $AB" = "0 $TOP $E2E_WIDTH $((TOP + 382))" ] || e2e_fail "the report covered $AL $AT $AR $AB, not the client area"
shot_hash() {
    e2e_screenshot "$WID" "$BUILD/replay_window_test-end.png"
    convert "$BUILD/replay_window_test-end.png" -depth 8 rgb:- | python3 -c '
import sys
w, al, at, ar, ab, ol, ot, orr, ob = map(int, sys.argv[1:])
data = sys.stdin.buffer.read()
h = 14695981039346656037
for y in range(at, ab):
    for x in range(al, ar):
        out = ol <= x < orr and ot <= y < ob
        i = (y * w + x) * 3
        for b in (b"\0\0\0" if out else data[i:i + 3]):
            h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
print("%016x" % h)' "$E2E_WIDTH" "$AL" "$AT" "$AR" "$AB" "$OL" "$OT" "$OR" "$OB"
}
shot_matches() { [ "$(shot_hash)" = "$END_HASH" ]; }
wait_until 30 shot_matches || e2e_fail "a screenshot of the replay's end is not the picture its report read (see $BUILD/replay_window_test-end.png)"
[ "$(ls "$WORK"/replays/*.hsr | wc -l)" -eq 1 ] || e2e_fail "watching a replay kept a replay of its own"
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 30
e2e_log "replay window test passed"
