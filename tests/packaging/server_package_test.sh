#!/usr/bin/env bash
# The handstack-server Debian package, made by the same CPack run as the
# game's and checked: its files and modes, its dependencies, lintian, the
# manual page, the service's hardening (systemd-analyze security). Then, as
# root: installed with dpkg -i, the service's own command started (as an
# unprivileged user, on a free loopback port and a database in a temporary
# folder, as systemd would with its state folder), a real replay sent and
# listed, the server stopped, the package removed with nothing left behind.
# Arguments: the build folder. Exits 77 (skipped) before installing when not
# root, or when a handstack-server package is installed already.
set -euo pipefail
BUILD=$(cd "${1:?usage: server_package_test.sh BUILD_DIR}" && pwd)
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$ROOT/tests/e2e/lib.sh"

e2e_log "making the packages"
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$E2E_TMP/out" >"$E2E_TMP/cpack.log" 2>&1 ||
    { cat "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
DEB="$E2E_TMP/out/handstack-server_1.0-1_$(dpkg --print-architecture).deb"
[ -f "$DEB" ] || { ls "$E2E_TMP/out" >&2; e2e_fail "no package named $(basename "$DEB")"; }

dpkg-deb --contents "$DEB" >"$E2E_TMP/contents"
printf '%s\n' /lib/systemd/system/handstack-server.service /usr/sbin/handstack-server \
    /usr/share/doc/handstack-server/changelog.Debian.gz /usr/share/doc/handstack-server/copyright \
    /usr/share/man/man8/handstack-server.8.gz | sort >"$E2E_TMP/expected"
awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' "$E2E_TMP/contents" | sort >"$E2E_TMP/files"
diff -u "$E2E_TMP/expected" "$E2E_TMP/files" >&2 || e2e_fail "the package's files are not the expected ones"
awk '$2 != "root/root" ||
     ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
     ($1 !~ /^d/ && $6 == "./usr/sbin/handstack-server" && $1 != "-rwxr-xr-x") ||
     ($1 !~ /^d/ && $6 != "./usr/sbin/handstack-server" && $1 != "-rw-r--r--") {print; bad = 1}
     END {exit bad}' "$E2E_TMP/contents" >&2 || e2e_fail "files with the wrong owner or mode"
[ "$(dpkg-deb -f "$DEB" Package)" = handstack-server ] || e2e_fail "package name"
depends=$(dpkg-deb -f "$DEB" Depends)
for needed in libcpp-httplib0.11 libpq5 libsqlite3-0 libssl3 libc6; do
    tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qx "$needed" || e2e_fail "Depends lacks $needed: $depends"
done
if tr ',' '\n' <<<"$depends" | grep -q 'libsdl2'; then e2e_fail "the server depends on SDL: $depends"; fi
e2e_log "contents and Depends as expected: $depends"

lintian --fail-on error "$DEB" >"$E2E_TMP/lintian.log" 2>&1 || lintianFailed=1
grep -v 'running with root privileges' "$E2E_TMP/lintian.log" >&2 || true
[ -z "${lintianFailed:-}" ] || e2e_fail "lintian reports errors"

TREE="$E2E_TMP/tree"
dpkg-deb -x "$DEB" "$TREE"
warnings=$(man --warnings -l "$TREE/usr/share/man/man8/handstack-server.8.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || e2e_fail "the manual page has warnings: $warnings"
"$TREE/usr/sbin/handstack-server" --help | grep -q -- '--database' || e2e_fail "--help does not list --database"
unit="$TREE/lib/systemd/system/handstack-server.service"
for setting in DynamicUser=yes StateDirectory=handstack-server ProtectSystem=strict NoNewPrivileges=yes; do
    grep -qx "$setting" "$unit" || e2e_fail "the service lacks $setting"
done
if command -v systemd-analyze >/dev/null 2>&1; then
    exposure=$(systemd-analyze security --offline=true "$unit" 2>/dev/null | sed -n 's/.*Overall exposure level for .*: \([0-9.]*\).*/\1/p')
    [ -n "$exposure" ] || e2e_fail "systemd-analyze security gave no exposure level"
    awk -v e="$exposure" 'BEGIN {exit !(e <= 2.0)}' || e2e_fail "the service's exposure is $exposure, over 2.0"
    e2e_log "systemd-analyze security: exposure $exposure"
fi

# --- Installed on this machine --------------------------------------------
if [ "$(id -u)" -ne 0 ]; then
    e2e_log "not root: installing the package is skipped"
    exit 77
fi
exec 8>/tmp/handstack-package-test.lock
flock -w 600 8 || e2e_fail "another package test holds the lock"
status=$(dpkg-query -W -f='${db:Status-Status}' handstack-server 2>/dev/null || true)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
    e2e_log "a handstack-server package is on this machine already ($status): install skipped"
    exit 77
fi
dpkg_retry() {
    local i
    for i in $(seq 90); do
        if "$@" >"$E2E_TMP/dpkg.log" 2>&1; then return 0; fi
        grep -qi 'lock' "$E2E_TMP/dpkg.log" || { cat "$E2E_TMP/dpkg.log" >&2; return 1; }
        sleep 2
    done
    cat "$E2E_TMP/dpkg.log" >&2
    return 1
}
awk '{sub(/^\./, "", $6); sub(/\/$/, "", $6); if ($6 != "") print $6}' "$E2E_TMP/contents" >"$E2E_TMP/paths"
while read -r path; do if [ -e "$path" ]; then echo "$path"; fi; done <"$E2E_TMP/paths" >"$E2E_TMP/before"

installed=""
server_pid=""
package_cleanup() {
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    [ -z "$installed" ] || dpkg_retry dpkg -r handstack-server || true
    e2e_cleanup
}
trap package_cleanup EXIT
trap 'exit 143' TERM INT

e2e_log "dpkg -i"
installed=1
dpkg_retry dpkg -i "$DEB" || e2e_fail "dpkg -i failed"

# The service's command as the unit gives it, on a free port and a state
# folder of the test's, as a user without privileges (DynamicUser's kind).
command=$(sed -n 's/^ExecStart=//p' /lib/systemd/system/handstack-server.service)
state="$E2E_TMP/state"
mkdir -p "$state"
chown nobody:nogroup "$state"
chmod 755 "$E2E_TMP"
: >"$E2E_TMP/server.out"  # there before the first look, however late the job runs
setpriv --reuid=nobody --regid=nogroup --clear-groups -- $command --listen 127.0.0.1:0 --database "sqlite:$state/scores.db" \
    >"$E2E_TMP/server.out" 2>&1 &
server_pid=$!
port=""
for i in $(seq 100); do
    port=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$E2E_TMP/server.out")
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$port" ] || { cat "$E2E_TMP/server.out" >&2; e2e_fail "the installed server did not start"; }
e2e_log "the service's command listens on port $port"

"$BUILD/bench/server/handstack_make_replays" --count 1 --out "$E2E_TMP/replays" >/dev/null
python3 - "$port" "$E2E_TMP/replays/000000.hsr" <<'PY' || e2e_fail "the installed server did not take the replay"
import json, sys, urllib.request
port, path = sys.argv[1], sys.argv[2]
base = f"http://127.0.0.1:{port}"
body = open(path, "rb").read()
request = urllib.request.Request(base + "/api/v1/scores", data=body, headers={"Content-Type": "application/octet-stream"})
with urllib.request.urlopen(request) as answer:
    assert answer.status == 201, answer.status
    created = json.load(answer)
with urllib.request.urlopen(base + "/api/v1/scores?board=all") as answer:
    rows = json.load(answer)
assert rows and rows[0]["id"] == created["id"] and rows[0]["score"] == created["score"], (created, rows)
print("taken:", created)
PY
[ "$(stat -c %U "$state/scores.db")" = nobody ] || e2e_fail "the database is not the service user's"
kill "$server_pid"
wait "$server_pid" || e2e_fail "the server did not end cleanly on SIGTERM"
server_pid=""
e2e_log "a real replay sent, taken and listed; the server ended on SIGTERM"

e2e_log "dpkg -r"
dpkg_retry dpkg -r handstack-server || e2e_fail "dpkg -r failed"
installed=""
while read -r path; do if [ -e "$path" ]; then echo "$path"; fi; done <"$E2E_TMP/paths" >"$E2E_TMP/after"
diff -u "$E2E_TMP/before" "$E2E_TMP/after" >&2 || e2e_fail "dpkg -r left files or folders behind"
e2e_log "removed; nothing left behind"
