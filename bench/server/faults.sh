#!/usr/bin/env bash
# Faults under load, loopback only, every loop bounded:
# 1. kill -9 of the server in the middle of submissions (SQLite, then
#    PostgreSQL): every submission that got its 201 is stored afterwards.
# 2. PostgreSQL restarted under load: the server answers 503 meanwhile,
#    reconnects by itself, and loses no accepted score.
#   BUILD=build bench/server/faults.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

say "making 3000 replays of real games"
make_replays 3000 "$WORK/replays"
mkdir -p "$WORK/a" "$WORK/b" "$WORK/c"
files=("$WORK/replays"/*.hsr)
mv "${files[@]:0:1000}" "$WORK/a/"
mv "${files[@]:1000:1000}" "$WORK/b/"
mv "${files[@]:2000}" "$WORK/c/"

# kill_mid_load DATABASE DIR: the server killed 2 s into the load, started
# again on the same database, every 201 of the load looked up.
kill_mid_load() {
    local database=$1 dir=$2
    start_server "$database"
    load --replays "$dir" --clients 16 --readers 0 --seconds 6 --log "$WORK/accepted.$RANDOM" >"$WORK/load.out" &
    local loader=$!
    sleep 2
    kill -9 "$SERVER_PID"
    wait "$loader" || true
    cat "$WORK/load.out"
    local log
    log=$(ls -t "$WORK"/accepted.* | head -n 1)
    say "killed with kill -9 after 2 s, $(wc -l <"$log") scores had their 201; started again"
    start_server "$database"
    load --check "$log"
    kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null || true
}

say "1a. kill -9 of the server on SQLite"
kill_mid_load "sqlite:$WORK/scores.db" "$WORK/a"

start_postgres
say "1b. kill -9 of the server on PostgreSQL"
kill_mid_load "$PG_ADDRESS" "$WORK/b"

say "2. PostgreSQL restarted under load"
start_server "$PG_ADDRESS"
load --replays "$WORK/c" --clients 16 --readers 2 --seconds 8 --log "$WORK/accepted-restart" >"$WORK/load.out" &
loader=$!
sleep 2
started=$(date +%s%N)
# Stopped, away for a second, started again.
bash "$POSTGRES" stop "$PG_DIR"
sleep 1
bash "$POSTGRES" restart "$PG_DIR"
say "PostgreSQL was away for $((($(date +%s%N) - started) / 1000000)) ms"
wait "$loader" || true
cat "$WORK/load.out"
grep -q ' 503 ' "$WORK/load.out" && say "the server answered 503 while the database was away" || say "no 503 seen"
load --check "$WORK/accepted-restart"
# The same replays sent again, as the game's queue does: those answered 503
# are taken now (201: the server reconnected by itself), the others are
# known (200).
say "the same replays sent again after the restart"
load --replays "$WORK/c" --clients 16 --readers 0 --seconds 10 | grep answers
