#!/usr/bin/env bash
# Kill safety of the Hall of Fame file: a program saving the table again and
# again through the game's own save is killed (SIGKILL) at random moments, a
# few hundred times; the file must then always be the old table or the new
# one, byte for byte. Then two copies save in one folder at once, each with
# the same process id where the system allows (one PID namespace each), and
# are killed together. Last, the temporary files the kills left are removed
# by the next save once they are stale. Argument: the build folder.
# KILL_ROUNDS and TWO_COPY_ROUNDS set the counts.
set -euo pipefail
BUILD=${1:?usage: kill_safety_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
LOOP="$(cd "$BUILD" && pwd)/hof_save_loop"
[ -x "$LOOP" ] || e2e_fail "no save helper at $LOOP"
ROUNDS=${KILL_ROUNDS:-300}
TWO_ROUNDS=${TWO_COPY_ROUNDS:-150}

WORK="$E2E_TMP/work"
mkdir -p "$WORK"
"$LOOP" tables "$E2E_TMP" || e2e_fail "the helper could not write the two tables"
OLD="$E2E_TMP/old.scr" NEW="$E2E_TMP/new.scr"
cmp -s "$OLD" "$NEW" && e2e_fail "the two tables' files are the same"
e2e_log "old table $(stat -c %s "$OLD") bytes, new table $(stat -c %s "$NEW") bytes; $ROUNDS kills"

# The file must be one of the two tables, byte for byte; counts which.
check_file() {
    if cmp -s "$WORK/Handstack.scr" "$OLD"; then
        olds=$((olds + 1))
    elif cmp -s "$WORK/Handstack.scr" "$NEW"; then
        news=$((news + 1))
    else
        cp "$WORK/Handstack.scr" "$BUILD/kill_safety_test-broken.scr" 2>/dev/null || true
        e2e_fail "$1: the file is neither table ($(stat -c %s "$WORK/Handstack.scr" 2>/dev/null || echo no) bytes; kept as $BUILD/kill_safety_test-broken.scr)"
    fi
}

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
    check_file "round $round"
    # A killed save may leave its temporary file behind; it never replaces the table.
    for tmp in "$WORK"/Handstack.scr.*.tmp; do
        [ -e "$tmp" ] || continue
        leftovers=$((leftovers + 1))
        rm -f "$tmp"
    done
done
e2e_log "after $ROUNDS kills: old table $olds times, new table $news times; $leftovers temporary files left behind"
[ "$olds" -gt 0 ] && [ "$news" -gt 0 ] || e2e_fail "the kills never caught both tables: the test did not strike during saves"

# Two copies. Each runs in a session of its own, so that one kill of its
# process group ends it whole, and in a PID namespace of its own where
# possible, so that both have the process id 1.
if unshare --pid --fork --kill-child true 2>/dev/null; then
    NAMESPACE=(unshare --pid --fork --kill-child)
    e2e_log "two copies, each process id 1 in a namespace of its own; $TWO_ROUNDS kills"
else
    NAMESPACE=()
    e2e_log "two copies (no PID namespaces here: different process ids); $TWO_ROUNDS kills"
fi
olds=0 news=0
for round in $(seq "$TWO_ROUNDS"); do
    cp "$OLD" "$WORK/Handstack.scr"
    pids=()
    for copy in 1 2; do
        (cd "$WORK" && exec setsid "${NAMESPACE[@]}" "$LOOP" loop shared) \
            >"$E2E_TMP/loop$copy.out" 2>"$E2E_TMP/loop$copy.err" &
        pids+=("$!")
    done
    E2E_PIDS=("${pids[@]}")
    if [ $((round % 4)) -ne 0 ]; then
        for i in $(seq 400); do
            [ -s "$E2E_TMP/loop1.out" ] && [ -s "$E2E_TMP/loop2.out" ] && break
            sleep 0.005
        done
    fi
    sleep "0.0$(printf '%02d' $((RANDOM % 40)))"
    for pid in "${pids[@]}"; do
        kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    done
    for copy in 1 2; do
        status=0
        wait "${pids[$((copy - 1))]}" 2>/dev/null || status=$?
        if [ "$status" -ne 137 ]; then
            cat "$E2E_TMP/loop$copy.err" >&2
            e2e_fail "two copies, round $round: copy $copy ended by itself (status $status) instead of being killed"
        fi
    done
    check_file "two copies, round $round"
done
left=$(find "$WORK" -name 'Handstack.scr.*.tmp' | wc -l)
e2e_log "after $TWO_ROUNDS kills of two copies: old table $olds times, new table $news times; $left temporary files left behind"
[ "$news" -gt 0 ] || e2e_fail "the kills of two copies never caught the new table"

# The leftovers, made stale: the next save removes them all, and one planted
# by hand shows that the check checks something; a player's own file of a
# name the save never makes stays.
echo stale >"$WORK/Handstack.scr.pl4nted00000a.tmp"
echo mine >"$WORK/Handstack.scr.backup.tmp"
find "$WORK" -name 'Handstack.scr.*.tmp' -exec touch -d '-2 minutes' {} +
(cd "$WORK" && "$LOOP" once) || e2e_fail "the save after the kills failed"
cmp -s "$WORK/Handstack.scr" "$NEW" || e2e_fail "the save after the kills did not write the new table"
[ "$(cat "$WORK/Handstack.scr.backup.tmp")" = mine ] || e2e_fail "the save removed the player's Handstack.scr.backup.tmp"
left=$(find "$WORK" -name 'Handstack.scr.*.tmp' ! -name 'Handstack.scr.backup.tmp' | wc -l)
[ "$left" -eq 0 ] || e2e_fail "$left stale temporary files were not removed by the next save"
e2e_log "the next save removed every stale temporary file"
e2e_log "PASS"
