#!/usr/bin/env bash
# Replays verified and stored per second with 16 clients sending at once, the
# server (and PostgreSQL) on two cores, and the p50/p99 of GET scores under
# that load; on SQLite and on PostgreSQL. Loopback only; each run is bounded
# by its count of replays and its seconds.
#   BUILD=build bench/server/load.sh [COUNT] [SECONDS]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
COUNT=${1:-4000}
SECONDS_EACH=${2:-20}

say "making $COUNT replays of real ten-minute games at level 10"
make_replays "$COUNT" "$WORK/replays" 1

say "SQLite (WAL, synchronous=FULL), server on cores $SERVER_CORES"
start_server "sqlite:$WORK/scores.db"
load --replays "$WORK/replays" --clients 16 --readers 4 --seconds "$SECONDS_EACH"
kill "$SERVER_PID"; wait "$SERVER_PID" || true

say "PostgreSQL 15, server and database on cores $SERVER_CORES"
start_postgres
start_server "$PG_ADDRESS"
load --replays "$WORK/replays" --clients 16 --readers 4 --seconds "$SECONDS_EACH"
