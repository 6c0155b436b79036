#!/usr/bin/env bash
# Closes of the real window in a loop, under a private Xvfb: start the program,
# wait for its window, close it a moment later, expect exit code 0. Most closes
# are polite (the window manager's close request, at a random moment 0.2 to
# 1.4 s after the window shows); every tenth destroys the window from outside,
# as `xdotool windowclose` does. Prints the failures (exit code and stderr) and
# a summary; exits 1 when any close failed.
# Usage: close_loop.sh [BUILD_DIR] [CLOSES (1000)] [AT_ONCE (4)] [PROGRAM]
# (PROGRAM: the game of BUILD_DIR unless given, e.g. the platform demo.)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$ROOT/tests/e2e/lib.sh"
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
CLOSES=${2:-1000}
AT_ONCE=${3:-4}
e2e_use_game "$BUILD"
PROGRAM=${4:-$GAME}
[ -x "$PROGRAM" ] || e2e_fail "no program at $PROGRAM"
PROGRAM=$(cd "$(dirname "$PROGRAM")" && pwd)/$(basename "$PROGRAM")

e2e_start_xvfb 1024x768
CLOSER=$(e2e_close_tool) || e2e_fail "cannot build the window-closing helper"

# one_close N: one start and close in its own folder; prints a line on failure.
one_close() {
    local n=$1 dir="$E2E_TMP/close-$1" pid wid="" i rc=0 how=polite
    [ $((n % 10)) -eq 9 ] && how=destroy
    mkdir -p "$dir"
    (cd "$dir" && exec "$PROGRAM") >"$dir/out" 2>"$dir/err" &
    pid=$!
    for i in $(seq 300); do
        wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1) || true
        [ -n "$wid" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$wid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        printf 'close %d: no window within 15 s: %s\n' "$n" "$(tr '\n' ' ' <"$dir/err")"
        return 1
    fi
    sleep "$(awk -v r="$RANDOM" 'BEGIN {printf "%.3f", 0.2 + 1.2 * r / 32767}')"
    if [ "$how" = polite ]; then
        "$CLOSER" "$wid" 2>/dev/null || true
    else
        xdotool windowclose "$wid" 2>/dev/null || true
    fi
    for i in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        printf 'close %d (%s): still running 10 s later\n' "$n" "$how"
        return 1
    fi
    wait "$pid" || rc=$?
    if [ "$rc" -ne 0 ]; then
        printf 'close %d (%s): exit code %d: %s\n' "$n" "$how" "$rc" "$(tr '\n' ' ' <"$dir/err")"
        return 1
    fi
    rm -rf "$dir"
}

started=$SECONDS failures=0 n=0
while [ "$n" -lt "$CLOSES" ]; do
    pids=()
    for ((k = 0; k < AT_ONCE && n < CLOSES; k++, n++)); do
        one_close "$n" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failures=$((failures + 1))
    done
done
printf 'closes: %d (%d destroyed from outside), %d at once, %d failed, in %d s\n' \
    "$CLOSES" $((CLOSES / 10)) "$AT_ONCE" "$failures" $((SECONDS - started))
[ "$failures" -eq 0 ]
