#!/usr/bin/env bash
# Replays in the real program under Xvfb: a game played to its end enters the
# Hall of Fame and is kept in replays/ with its row's link; the title names its
# deal; --replay of the file plays it again (at 4x) to the very board and
# status the game ended with; --verify prints its score; the same file with
# one input changed exits 1, a damaged one 2.
# Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: replay_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"

# Ten rows "Seed" at -1: any score enters the table.
for row in $(seq 10); do
    printf 'Seed\0\0\0\0\0\0\0\0\0\0\0\0\377\377\377\377'
done >"$WORK/Handstack.scr"

CAPTION=000080
dialog_open() {
    local shot="$E2E_TMP/dialog.png"
    e2e_screenshot "$WID" "$shot"
    [ "$(e2e_pixel "$shot" 120 $((85 + TOP)))" = "$CAPTION" ] && [ "$(e2e_pixel "$shot" 300 $((85 + TOP)))" = "$CAPTION" ]
}

# The client area (board, preview, message and status boxes) but the Top 10
# panel, which the game's own entry changed at its end.
board_hash() {
    convert "$1" -crop "${E2E_WIDTH}x382+0+$TOP" +repage -fill black -draw "rectangle 388,197 516,345" -depth 8 rgb:- |
        sha256sum | cut -d' ' -f1
}

e2e_start_xvfb 1024x768
e2e_start_game
sleep 0.5
e2e_key "$WID" F1
sleep 0.3
TITLE_NOW=$(xdotool getwindowname "$WID")
[[ "$TITLE_NOW" =~ ^"Handstack 1.0 - deal "[34679FHJKMQRTWXY]{4}$ ]] || e2e_fail "the title names no deal: '$TITLE_NOW'"
CODE=${TITLE_NOW: -4}
opened=0
for i in $(seq 400); do
    e2e_key "$WID" m
    sleep 0.2
    if [ $((i % 5)) -eq 0 ] && dialog_open; then
        opened=1
        break
    fi
done
[ "$opened" -eq 1 ] || e2e_fail "the game did not end after the drops"
xdotool key --window "$WID" --delay 20 End $(printf 'BackSpace %.0s' $(seq 10))
sleep 0.5  # the name box takes no keys in its first moments
xdotool type --window "$WID" --delay 30 Replay
e2e_key "$WID" Return
sleep 1
dialog_open && e2e_fail "the name box is still open after Enter"
e2e_screenshot "$WID" "$E2E_TMP/live-end.png"
LIVE=$(board_hash "$E2E_TMP/live-end.png")
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10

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

# --replay at 4x, to the end: the same board, boxes and message as the game's.
(cd "$WORK" && exec "$GAME" --replay "$FILE") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
E2E_APP_PID=$!
E2E_PIDS+=("$E2E_APP_PID")
# The title names the replay's deal from the first frame on.
WID=$(e2e_wait_window "$TITLE - replay of deal $CODE" 15)
xdotool key --window "$WID" plus plus
ended=0
for _ in $(seq 600); do
    if [[ "$(xdotool getwindowname "$WID")" != *replay* ]]; then
        ended=1
        break
    fi
    sleep 0.2
done
[ "$ended" -eq 1 ] || e2e_fail "the replay did not end"
sleep 0.3
e2e_screenshot "$WID" "$BUILD/replay_window_test-end.png"
REPLAYED=$(board_hash "$BUILD/replay_window_test-end.png")
[ "$REPLAYED" = "$LIVE" ] || {
    cp "$E2E_TMP/live-end.png" "$BUILD/replay_window_test-live.png"
    e2e_fail "the replay ends on another picture (see $BUILD/replay_window_test-end.png and -live.png)"
}
[ "$(ls "$WORK"/replays/*.hsr | wc -l)" -eq 1 ] || e2e_fail "watching a replay kept a replay of its own"
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
e2e_log "replay window test passed"
