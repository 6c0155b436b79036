#!/usr/bin/env bash
# The test command on a fresh machine: ./test.sh, from a fresh clone, inside a
# minimal Debian 12 root (mmdebstrap --variant=apt: nothing else installed), as
# a new contributor would run it. Run as root. Prints the test summary and
# exits with the test command's status.
#   scripts/clean-root-test.sh               ./test.sh on the committed tree (HEAD)
#   scripts/clean-root-test.sh --build-only  the README's build, package and
#                                            install commands, with only the
#                                            build packages installed
# HANDSTACK_CLEAN_ROOT_CACHE: where the base root is kept between runs
# (default /var/cache/handstack-clean-root; remove bookworm/ there to make it
# again); KEEP=1 keeps the run's root and log there afterwards.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "clean-root-test: run me as root (I make a root with mmdebstrap and chroot into it)" >&2
    exit 2
fi
# What runs in the root, from the top of the clone.
case "${1:-}" in
"")
    WHAT="./test.sh"
    INNER="./test.sh"
    ;;
--build-only)
    WHAT="the README's build commands"
    # As the README writes them; CMAKE_BUILD_PARALLEL_LEVEL shares the cores.
    INNER='source scripts/setup.sh && ensure_packages "${BUILD_PACKAGES[@]}" &&
        export CMAKE_BUILD_PARALLEL_LEVEL=$JOBS &&
        say "cmake -S . -B build && cmake --build build && (cd build && cpack -G DEB)" &&
        cmake -S . -B build && cmake --build build && (cd build && cpack -G DEB) &&
        say "cmake --install build" && cmake --install build && /usr/local/games/handstack --version &&
        say "The README'"'"'s build commands passed"'
    ;;
*)
    echo "usage: $0 [--build-only]" >&2
    exit 2
    ;;
esac
ensure_packages "${CLEAN_ROOT_PACKAGES[@]}"

CACHE=${HANDSTACK_CLEAN_ROOT_CACHE:-/var/cache/handstack-clean-root}
BASE=$CACHE/bookworm
mkdir -p "$CACHE"
if [ ! -d "$BASE" ]; then
    say "Making the base root (mmdebstrap --variant=apt bookworm), once"
    rm -rf "$BASE.new"
    mmdebstrap --variant=apt bookworm "$BASE.new" >"$CACHE/mmdebstrap.log" 2>&1 || { cat "$CACHE/mmdebstrap.log"; exit 1; }
    mv "$BASE.new" "$BASE"
fi

RUN=$(mktemp -d "$CACHE/run.XXXXXX")
cleanup() {
    if [ "${KEEP:-0}" = 1 ]; then
        say "Kept: $RUN"
    else
        rm -rf --one-file-system "$RUN"
    fi
}
trap cleanup EXIT

say "Copying the base root"
cp -a "$BASE" "$RUN/root"
R=$RUN/root
say "Cloning $(git -C "$ROOT_DIR" rev-parse --short HEAD) into it"
git clone --quiet --no-hardlinks "$ROOT_DIR" "$R/root/handstack"

# The mounts live in a mount namespace of their own and go with it; the run's
# processes in a process namespace, so that none outlives it.
say "Running $WHAT in the root (JOBS=$JOBS); the log: $RUN/test.log"
status=0
R=$R JOBS=$JOBS INNER=$INNER unshare --mount --pid --fork --kill-child bash -euo pipefail -c '
    mount --make-rprivate /
    mount -t proc proc "$R/proc"
    mount --rbind /dev "$R/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$R/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$R/tmp"
    # The machine'"'"'s own apt sources and npm configuration, read-only, so
    # that the root reaches the same registries (the root'"'"'s own sources give
    # way); and its name servers. Of apt'"'"'s settings the machine'"'"'s own (no
    # package owns them) are copied, not bound: packages installed in the
    # root write theirs beside them.
    bind_ro() {
        [ -e "$1" ] || return 0
        if [ -d "$1" ]; then mkdir -p "$R$1"; else mkdir -p "$(dirname "$R$1")"; touch "$R$1"; fi
        mount --bind "$1" "$R$1"
        mount -o remount,bind,ro "$R$1"
    }
    : >"$R/etc/apt/sources.list"
    for path in /etc/apt/sources.list /etc/apt/sources.list.d /etc/apt/auth.conf.d /etc/apt/keyrings \
        /etc/apt/trusted.gpg /etc/apt/preferences.d /etc/resolv.conf /etc/npmrc /usr/etc/npmrc /root/.npmrc; do
        bind_ro "$path"
    done
    for path in /etc/apt/apt.conf.d/*; do
        dpkg -S "$path" >/dev/null 2>&1 || cp "$path" "$R/etc/apt/apt.conf.d/"
    done
    # The certificate authorities this machine adds, which its registries
    # may be reached through: in the root'"'"'s store once ca-certificates is
    # installed there; Node reads that store where this machine tells it to.
    mkdir -p "$R/usr/local/share/ca-certificates"
    cp -r /usr/local/share/ca-certificates/. "$R/usr/local/share/ca-certificates/" 2>/dev/null || true
    node_ca=()
    [ -z "${NODE_EXTRA_CA_CERTS:-}" ] || node_ca=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)
    exec chroot "$R" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 JOBS="$JOBS" "${node_ca[@]}" bash -c "cd /root/handstack && $INNER"
' >"$RUN/test.log" 2>&1 || status=$?

# The test command's own summary: ctest's failures and closing lines, and the last steps.
grep -E '^[0-9]+% tests passed|tests failed out of|^The following tests FAILED|^[[:space:]]+[0-9]+ - ' "$RUN/test.log" || true
tail -n 12 "$RUN/test.log"
if [ "$status" -eq 0 ]; then
    say "The clean root passed: $WHAT"
else
    say "The clean root FAILED: $WHAT (status $status); rerun with KEEP=1 to keep $RUN/test.log"
fi
exit "$status"
