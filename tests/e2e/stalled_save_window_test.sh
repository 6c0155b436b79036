#!/usr/bin/env bash
# A neighbour holding the Hall of Fame file's lock 8 s, with the real game
# under Xvfb: a program holding a flock on it (flock(1)), and a second copy
# stopped in the middle of its save (its new table written, not yet in place).
# Meanwhile the waiting game's window goes on: a new game's card falls, and the
# longest time the board stands still is measured (it must stay under a
# second; the ticks come every 150 ms). Nothing is saved past the lock, and
# afterwards both rows are on disk. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: stalled_save_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
command -v flock >/dev/null || e2e_fail "flock is missing (package util-linux)"
HOLD=8

# watch_board WID SECONDS: prints the longest time in ms the window's board
# stood unchanged, and the number of changes seen, polling it every 5 ms.
watch_tool() {
    local tool="$E2E_TOOLS_DIR/board_watch"
    if [ ! -x "$tool" ]; then
        mkdir -p "$E2E_TOOLS_DIR"
        cat >"$E2E_TMP/board_watch.c" <<'CSRC'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}
int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    Window window = (Window)strtoul(argv[1], NULL, 0);
    double seconds = atof(argv[2]);
    int top = atoi(argv[3]);
    /* The board's upper part, where the falling card is: client x 162..361, y 4..200. */
    const int x = 162, y = 4 + top, w = 199, h = 196;
    size_t size = (size_t)w * h * 4;
    unsigned char* last = calloc(1, size);
    double start = Now(), changed = start, longest = 0;
    int changes = 0, first = 1;
    while (Now() - start < seconds * 1000) {
        XImage* image = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
        if (image) {
            size_t bytes = (size_t)image->bytes_per_line * h;
            if (bytes > size) bytes = size;
            if (first || memcmp(last, image->data, bytes) != 0) {
                double now = Now();
                if (!first && now - changed > longest) longest = now - changed;
                if (!first) ++changes;
                changed = now;
                memcpy(last, image->data, bytes);
                first = 0;
            }
            XDestroyImage(image);
        }
        struct timespec pause = {0, 5000000};
        nanosleep(&pause, NULL);
    }
    if (Now() - changed > longest) longest = Now() - changed;
    printf("%.0f %d\n", longest, changes);
    XCloseDisplay(display);
    return 0;
}
CSRC
        cc -O1 -o "$tool.$$" "$E2E_TMP/board_watch.c" -lX11 >&2 || return 1
        mv -f "$tool.$$" "$tool"
    fi
    printf '%s\n' "$tool"
}
WATCH=$(watch_tool) || e2e_fail "cannot build the board watcher"

seed_file() {
    for row in $(seq 10); do
        printf 'Seed\0\0\0\0\0\0\0\0\0\0\0\0\377\377\377\377'
    done >"$WORK/Handstack.scr"
}

# The name box's navy caption bar crosses the board and the left area.
dialog_open() {
    local wid=$1 top=$2 shot="$E2E_TMP/dialog.png"
    e2e_screenshot "$wid" "$shot"
    [ "$(e2e_pixel "$shot" 120 $((85 + top)))" = 000080 ] && [ "$(e2e_pixel "$shot" 300 $((85 + top)))" = 000080 ]
}

# start_copy NAME X: a copy of the game in WORK, its window moved to x X (the
# copies side by side, none covering another); sets NAME_PID, NAME_WID, NAME_TOP.
start_copy() {
    local name=$1 left=$2 count
    count=$(xdotool search --onlyvisible --name "^${TITLE}\$" 2>/dev/null | wc -l || true)
    (cd "$WORK" && exec "$GAME") >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err" &
    printf -v "${name}_PID" '%s' "$!"
    E2E_PIDS+=("$!")
    local i wid=""
    for i in $(seq 150); do
        wid=$(xdotool search --onlyvisible --pid "$!" --name "^${TITLE}\$" 2>/dev/null | head -n1 || true)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || e2e_fail "copy $name shows no window"
    printf -v "${name}_WID" '%s' "$wid"
    xdotool windowmove "$wid" "$left" 0
    local height
    read -r _ height < <(e2e_window_size "$wid")
    printf -v "${name}_TOP" '%s' "$((height - 382))"
    sleep 0.5
}

# to_dialogs NAME...: in each copy in turn F1, then drops until it shows the
# name box; then the name typed, NAME (the box types nothing in its first
# 0.4 s).
to_dialogs() {
    local name wid top
    for name in "$@"; do
        wid=${name}_WID
        top=${name}_TOP
        e2e_key "${!wid}" F1
        e2e_drop_until "${!wid}" dialog_open "${!wid}" "${!top}" || e2e_fail "copy $name did not reach the name box"
    done
    sleep 0.6
    for name in "$@"; do
        wid=${name}_WID
        e2e_key "${!wid}" End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
        # shellcheck disable=SC2046  # one key per letter
        e2e_key "${!wid}" $(grep -o . <<<"$name")
    done
}

rows_with() {
    python3 - "$WORK/Handstack.scr" "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read().replace(b"\r\n", b"\n")
print(sum(data[i:i + 16].split(b"\0")[0] == sys.argv[2].encode() for i in range(0, 200, 20)))
PY
}

# waiting_copy NAME: Enter in its name box, then F1; its board is watched
# while the neighbour holds the lock. LONGEST receives the longest stand-still.
waiting_copy() {
    local name=$1 wid top watched
    wid=${name}_WID
    top=${name}_TOP
    e2e_key "${!wid}" Return
    sleep 0.3
    e2e_key "${!wid}" F1
    sleep 0.3
    read -r LONGEST changes < <("$WATCH" "${!wid}" $((HOLD - 3)) "${!top}")
    e2e_log "copy $name while the neighbour held the lock: the board stood still at most $LONGEST ms ($changes changes)"
    [ "$(rows_with "$name")" -eq 0 ] || e2e_fail "copy $name saved past the neighbour's lock"
    [ "$LONGEST" -lt 1000 ] || e2e_fail "copy $name's window stood still $LONGEST ms while it waited"
}

e2e_start_xvfb 1280x1024

# --- Any program holding a flock on the file, 8 s.
seed_file
start_copy Ann 0
to_dialogs Ann
flock "$WORK/Handstack.scr" sleep "$HOLD" &
HOLDER=$!
E2E_PIDS+=("$HOLDER")
sleep 0.3
waiting_copy Ann
wait "$HOLDER"
sleep 1
[ "$(rows_with Ann)" -eq 1 ] || e2e_fail "Ann's row is not on disk once the lock was free"
kill "$Ann_PID"
e2e_wait_exit "$Ann_PID" 10

# --- A second copy stopped in the middle of its save: it takes the lock, reads
# the table, enters its row, and stops 8 s before it puts its new file in
# place (as a copy whose fsync stalls on a slow disk). The copy that waits
# keeps both rows; one that saves past the lock loses its own.
seed_file
start_copy Bea 0
to_dialogs Bea
python3 - "$WORK" "$HOLD" >"$E2E_TMP/copy.log" 2>&1 <<'PY' &
import fcntl, os, struct, sys, time
work, hold = sys.argv[1], float(sys.argv[2])
path = os.path.join(work, "Handstack.scr")
with open(path, "rb") as old:
    fcntl.flock(old, fcntl.LOCK_EX)
    data = old.read().replace(b"\r\n", b"\n")
    rows = [(data[i:i + 16], struct.unpack("<i", data[i + 16:i + 20])[0]) for i in range(0, 200, 20)]
    rows.insert(0, (b"Neighbour".ljust(16, b"\0"), 500))
    image = b"".join(name + struct.pack("<i", score) for name, score in rows[:10])
    temp = path + ".0000000000abc.tmp"
    with open(temp, "wb") as new:
        new.write(image.replace(b"\n", b"\r\n"))
        print("holding", flush=True)
        time.sleep(hold)
        new.flush()
        os.fsync(new.fileno())
    os.rename(temp, path)
print("saved", flush=True)
PY
NEIGHBOUR=$!
E2E_PIDS+=("$NEIGHBOUR")
for i in $(seq 50); do
    grep -q holding "$E2E_TMP/copy.log" && break
    sleep 0.1
done
grep -q holding "$E2E_TMP/copy.log" || { cat "$E2E_TMP/copy.log" >&2; e2e_fail "the second copy did not take the lock"; }
waiting_copy Bea
wait "$NEIGHBOUR" || { cat "$E2E_TMP/copy.log" >&2; e2e_fail "the second copy failed"; }
for i in $(seq 30); do
    [ "$(rows_with Bea)" -ge 1 ] && break
    sleep 0.2
done
[ "$(rows_with Neighbour)" -eq 1 ] || e2e_fail "the second copy's row is not on disk: $(od -c "$WORK/Handstack.scr" | head -4)"
[ "$(rows_with Bea)" -eq 1 ] || e2e_fail "the waiting copy's row is not on disk once: $(od -c "$WORK/Handstack.scr" | head -4)"
e2e_log "both rows on disk: the second copy's and the waiting copy's"
kill "$Bea_PID"
e2e_wait_exit "$Bea_PID" 10
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the game exited with $E2E_EXIT_CODE"
e2e_log "PASS"
