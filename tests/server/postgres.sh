#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests and the benchmarks: Debian's
# own, initialised in a folder of its own and listening on a free loopback
# port; as root it runs as nobody (PostgreSQL refuses to run as root).
#   postgres.sh start DIR [SETTING=VALUE...]   prints the address to connect to
#   postgres.sh stop DIR | restart DIR | kill DIR
set -euo pipefail
command=${1:?start, stop, restart or kill}
dir=${2:?the folder of the server}
shift 2

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/pg_ctl" ] || { echo "postgres.sh: no PostgreSQL server installed (the postgresql package)" >&2; exit 1; }

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
    else
        "$@"
    fi
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

case $command in
start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U handstack -A trust -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }
    # The server cannot pick its port itself: a free one is chosen, and between
    # that and the server's bind another program may take it; then another.
    for attempt in 1 2 3 4 5; do
        port=$(free_port)
        settings="-p $port -k $dir -c listen_addresses=127.0.0.1"
        for setting in "$@"; do settings+=" -c $setting"; done
        logged=0
        [ -f "$dir/server.log" ] && logged=$(wc -l <"$dir/server.log")
        if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$settings" start >/dev/null 2>"$dir/pg_ctl.log"; then
            break
        fi
        tail -n "+$((logged + 1))" "$dir/server.log" | grep -q 'Address already in use' && [ "$attempt" -lt 5 ] ||
            { cat "$dir/pg_ctl.log" "$dir/server.log" >&2; exit 1; }
    done
    echo "$settings" >"$dir/settings"
    as_owner "$bindir/createdb" -h 127.0.0.1 -p "$port" -U handstack handstack
    echo "$port" >"$dir/port"
    echo "postgresql://handstack@127.0.0.1:$port/handstack"
    ;;
stop)
    [ -d "$dir/data" ] && as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    ;;
restart)
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -m fast -w -t 60 -o "$(cat "$dir/settings")" restart >/dev/null 2>&1
    ;;
kill)
    # The postmaster killed at once, as a crash would: it recovers at its next start.
    kill -9 "$(head -n 1 "$dir/data/postmaster.pid")"
    ;;
*)
    echo "postgres.sh: unknown command $command" >&2
    exit 2
    ;;
esac
