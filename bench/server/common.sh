# What the server's benchmarks share: a folder of their own, the replays to
# send, a server started on a free loopback port (pinned to two cores) and
# stopped after. Sourced by load.sh and faults.sh; BUILD is the build folder.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=$(cd "${BUILD:?set BUILD to the build folder}" && pwd)
SERVER="$BUILD/handstack-server"
LOAD="$BUILD/bench/server/handstack_server_load"
MAKER="$BUILD/bench/server/handstack_make_replays"
POSTGRES="$ROOT/tests/server/postgres.sh"
# The two cores the server (and its database) run on; the clients take others.
SERVER_CORES=${SERVER_CORES:-0,1}
CLIENT_CORES=${CLIENT_CORES:-2-5}
WORK=$(mktemp -d /tmp/handstack-server-bench-XXXXXX)
chmod 755 "$WORK"
PIDS=()
PG_DIR=""

cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -z "$PG_DIR" ] || bash "$POSTGRES" stop "$PG_DIR"
    rm -rf "$WORK"
}
trap cleanup EXIT

say() { printf '==> %s\n' "$*"; }

# make_replays COUNT DIR [LONG]: COUNT distinct replays of real games (LONG
# 1: ten-minute games at level 10).
make_replays() {
    mkdir -p "$2"
    "$MAKER" --count "$1" --out "$2" --long "${3:-0}" >/dev/null
}

# start_postgres: a PostgreSQL server on the server's cores; sets PG_ADDRESS.
start_postgres() {
    PG_DIR="$WORK/pg"
    PG_ADDRESS=$(taskset -c "$SERVER_CORES" bash "$POSTGRES" start "$PG_DIR")
}

# start_server DATABASE [OPTIONS...]: sets SERVER_PID and SERVER_PORT.
start_server() {
    local database=$1 out="$WORK/server.$RANDOM.out"
    shift
    taskset -c "$SERVER_CORES" "$SERVER" --listen 127.0.0.1:0 --database "$database" --rate-limit 0 "$@" >"$out" 2>&1 &
    SERVER_PID=$!
    PIDS+=("$SERVER_PID")
    local i
    for i in $(seq 100); do
        SERVER_PORT=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$out")
        [ -n "$SERVER_PORT" ] && return 0
        kill -0 "$SERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$out" >&2
    say "the server did not start"
    return 1
}

load() {
    taskset -c "$CLIENT_CORES" "$LOAD" --port "$SERVER_PORT" "$@"
}
