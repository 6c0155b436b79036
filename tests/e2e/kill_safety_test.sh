#!/usr/bin/env bash
# Kill safety of the Hall of Fame file: a program saving the table again and
# again through the game's own save is killed (SIGKILL) at random moments, a
# few hundred times; the file must then always be the old table or the new
# one, byte for byte. Argument: the build folder. KILL_ROUNDS sets the count.
set -euo pipefail
BUILD=${1:?usage: kill_safety_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
LOOP="$(cd "$BUILD" && pwd)/hof_save_loop"
[ -x "$LOOP" ] || e2e_fail "no save helper at $LOOP"
ROUNDS=${KILL_ROUNDS:-300}

WORK="$E2E_TMP/work"
mkdir -p "$WORK"
"$LOOP" tables "$E2E_TMP" || e2e_fail "the helper could not write the two tables"
OLD="$E2E_TMP/old.scr" NEW="$E2E_TMP/new.scr"
cmp -s "$OLD" "$NEW" && e2e_fail "the two tables' files are the same"
e2e_log "old table $(stat -c %s "$OLD") bytes, new table $(stat -c %s "$NEW") bytes; $ROUNDS kills"

olds=0 news=0 leftovers=0
for round in $(seq "$ROUNDS"); do
    cp "$OLD" "$WORK/Handstack.scr"
    (cd "$WORK" && exec "$LOOP" loop) >"$E2E_TMP/loop.out" 2>"$E2E_TMP/loop.err" &
    pid=$!
    E2E_PIDS=("$pid")  # the one still alive, should the test stop here
    # Most rounds wait for the first save to be done, then a random while into
    # the following ones; the rest strike during start-up and the first save.
    if [ $((round % 4)) -ne 0 ]; then
        for i in $(seq 400); do
            [ -s "$E2E_TMP/loop.out" ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.005
        done
    fi
    sleep "0.0$(printf '%02d' $((RANDOM % 40)))"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    if [ "$status" -ne 137 ]; then
        cat "$E2E_TMP/loop.err" >&2
        e2e_fail "round $round: the helper ended by itself (status $status) instead of being killed"
    fi
    if cmp -s "$WORK/Handstack.scr" "$OLD"; then
        olds=$((olds + 1))
    elif cmp -s "$WORK/Handstack.scr" "$NEW"; then
        news=$((news + 1))
    else
        cp "$WORK/Handstack.scr" "$BUILD/kill_safety_test-broken.scr" 2>/dev/null || true
        e2e_fail "round $round: the file is neither table ($(stat -c %s "$WORK/Handstack.scr" 2>/dev/null || echo no) bytes; kept as $BUILD/kill_safety_test-broken.scr)"
    fi
    # A killed save may leave its temporary file behind; it never replaces the table.
    for tmp in "$WORK"/Handstack.scr.*.tmp; do
        [ -e "$tmp" ] || continue
        leftovers=$((leftovers + 1))
        rm -f "$tmp"
    done
done
e2e_log "after $ROUNDS kills: old table $olds times, new table $news times; $leftovers temporary files left behind"
[ "$olds" -gt 0 ] && [ "$news" -gt 0 ] || e2e_fail "the kills never caught both tables: the test did not strike during saves"
e2e_log "PASS"
