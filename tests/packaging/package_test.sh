#!/usr/bin/env bash
# The Debian package, made from the build folder and checked as a player's
# machine takes it: its files and their modes, its control fields, lintian, the
# menu entry's and the software centre's validators, the icons. Then, as root:
# installed with dpkg -i, started with its menu entry's command under Xvfb
# (window icon and class, Hall of Fame in the per-user folder), closed, and
# removed with dpkg -r, leaving nothing behind. Arguments: the build folder
# and the game's desktop id.
# Exits 77 (skipped) before installing when not root, or when a handstack
# package is installed on this machine already (it is left alone).
set -euo pipefail
BUILD=$(cd "${1:?usage: package_test.sh BUILD_DIR APP_ID}" && pwd)
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$ROOT/tests/e2e/lib.sh"
E2E_TOOLS_DIR="$BUILD/e2e-tools"
APP_ID=${2:?usage: package_test.sh BUILD_DIR APP_ID}
PICTURES="$ROOT/resources/pictures"

# --- The package and its files -------------------------------------------
e2e_log "making the package"
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$E2E_TMP/out" >"$E2E_TMP/cpack.log" 2>&1 ||
    { cat "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
DEB="$E2E_TMP/out/handstack_1.0-1_$(dpkg --print-architecture).deb"
[ -f "$DEB" ] || { ls "$E2E_TMP/out" >&2; e2e_fail "no package named $(basename "$DEB")"; }

dpkg-deb --contents "$DEB" >"$E2E_TMP/contents"
{
    echo "/usr/games/handstack"
    echo "/usr/lib/games/handstack/handstack-sdl.so"
    echo "/usr/share/applications/$APP_ID.desktop"
    for size in 16 32 48 64 128 256; do
        echo "/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    done
    echo "/usr/share/metainfo/$APP_ID.metainfo.xml"
    echo "/usr/share/man/man6/handstack.6.gz"
    echo "/usr/share/doc/handstack/README.md"
    echo "/usr/share/doc/handstack/copyright"
    echo "/usr/share/doc/handstack/changelog.Debian.gz"
    for shot in "$ROOT"/docs/screenshots/*.png; do
        echo "/usr/share/doc/handstack/docs/screenshots/$(basename "$shot")"
    done
} | sort >"$E2E_TMP/expected"
awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' "$E2E_TMP/contents" | sort >"$E2E_TMP/files"
diff -u "$E2E_TMP/expected" "$E2E_TMP/files" >&2 || e2e_fail "the package's files are not the expected ones"
# Owned by root, directories and the game 0755, everything else 0644.
awk '$2 != "root/root" ||
     ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
     ($1 !~ /^d/ && $6 == "./usr/games/handstack" && $1 != "-rwxr-xr-x") ||
     ($1 !~ /^d/ && $6 != "./usr/games/handstack" && $1 != "-rw-r--r--") {print; bad = 1}
     END {exit bad}' "$E2E_TMP/contents" >&2 || e2e_fail "files with the wrong owner or mode"
e2e_log "package contents as expected ($(wc -l <"$E2E_TMP/files") files)"

[ "$(dpkg-deb -f "$DEB" Package)" = handstack ] || e2e_fail "package name"
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || e2e_fail "section"
# The libraries come from dpkg-shlibdeps, and libspeechd2 and libcurl4, which
# the game loads only when it speaks and when it first reaches a score server.
# The glyphs are compiled into the program, so neither the font nor FreeType
# and fontconfig are needed to run it.
depends=$(dpkg-deb -f "$DEB" Depends)
for needed in libsdl2-2.0-0 libc6 libspeechd2 libcurl4; do
    tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qx "$needed" || e2e_fail "Depends lacks $needed: $depends"
done
for unneeded in libfreetype6 libfontconfig1 fonts-liberation2; do
    if tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qx "$unneeded"; then
        e2e_fail "Depends holds $unneeded: $depends"
    fi
done
e2e_log "Depends: $depends"
[ "$(dpkg-deb -f "$DEB" Recommends)" = speech-dispatcher ] || e2e_fail "Recommends: $(dpkg-deb -f "$DEB" Recommends)"

e2e_log "lintian"
lintian --fail-on error "$DEB" >"$E2E_TMP/lintian.log" 2>&1 || lintianFailed=1
grep -v 'running with root privileges' "$E2E_TMP/lintian.log" >&2 || true
[ -z "${lintianFailed:-}" ] || e2e_fail "lintian reports errors"

TREE="$E2E_TMP/tree"
dpkg-deb -x "$DEB" "$TREE"
desktop-file-validate "$TREE/usr/share/applications/$APP_ID.desktop" >&2 || e2e_fail "desktop-file-validate"
appstreamcli validate --no-net "$TREE/usr/share/metainfo/$APP_ID.metainfo.xml" >&2 || e2e_fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$TREE/usr" >&2 || e2e_fail "appstreamcli validate-tree"
warnings=$(man --warnings -l "$TREE/usr/share/man/man6/handstack.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || e2e_fail "the manual page has warnings: $warnings"
desktop="$TREE/usr/share/applications/$APP_ID.desktop"
grep -qx "Exec=/usr/games/handstack --user-data" "$desktop" || e2e_fail "menu entry's command: $(grep ^Exec= "$desktop")"
grep -qx "StartupWMClass=handstack" "$desktop" || e2e_fail "menu entry's window class"

# Every size has an alpha channel, clear pixels (no ground behind the cards)
# and an opaque middle; 16 and 32 are the two icon pictures as they are, the
# larger sizes drawn for themselves, clear in their corners.
for size in 16 32 48 64 128 256; do
    icon="$TREE/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || e2e_fail "icon $size is $(identify -format '%wx%h' "$icon")"
    alpha=$(convert "$icon" -format "%[fx:minima.a] %[fx:p{$((size / 2)),$((size / 2))}.a]" info:)
    [ "$alpha" = "0 1" ] || e2e_fail "icon $size: its least opacity and its middle's are $alpha, not 0 1"
    case $size in
    16 | 32)
        from="$PICTURES/icon.png"
        [ "$size" = 32 ] || from="$PICTURES/icon-16.png"
        differ=$(compare -metric AE "$icon" "$from" null: 2>&1 || true)
        [ "$differ" = 0 ] || e2e_fail "icon $size is not $(basename "$from") ($differ pixels differ)"
        ;;
    *)
        corners=$(convert "$icon" -format "%[fx:p{0,0}.a] %[fx:p{$((size - 1)),0}.a] %[fx:p{0,$((size - 1))}.a]" info:)
        [ "$corners" = "0 0 0" ] || e2e_fail "icon $size: its corners' opacity is $corners, not clear"
        ;;
    esac
done
e2e_log "validators pass; icons have clear grounds, 16 and 32 the icon pictures"

# --- Installed on this machine --------------------------------------------
if [ "$(id -u)" -ne 0 ]; then
    e2e_log "not root: installing the package is skipped"
    exit 77
fi
# One run at a time on a machine, whatever its build folder.
exec 8>/tmp/handstack-package-test.lock
flock -w 600 8 || e2e_fail "another package test holds the lock"
status=$(dpkg-query -W -f='${db:Status-Status}' handstack 2>/dev/null || true)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
    e2e_log "a handstack package is on this machine already ($status): not touching it; install skipped"
    exit 77
fi

# dpkg waits for nobody: while another installation holds its lock, try again.
dpkg_retry() {
    local i
    for i in $(seq 90); do
        if "$@" >"$E2E_TMP/dpkg.log" 2>&1; then
            return 0
        fi
        grep -qi 'lock' "$E2E_TMP/dpkg.log" || { cat "$E2E_TMP/dpkg.log" >&2; return 1; }
        sleep 2
    done
    cat "$E2E_TMP/dpkg.log" >&2
    return 1
}

awk '{sub(/^\./, "", $6); sub(/\/$/, "", $6); if ($6 != "") print $6}' "$E2E_TMP/contents" >"$E2E_TMP/paths"
while read -r path; do
    if [ -e "$path" ]; then echo "$path"; fi
done <"$E2E_TMP/paths" >"$E2E_TMP/before"
grep -qx /usr/games/handstack "$E2E_TMP/before" && e2e_fail "/usr/games/handstack exists without the package"

installed=""
package_cleanup() {
    if [ -n "$installed" ]; then
        dpkg_retry dpkg -r handstack || true
    fi
    e2e_cleanup
}
trap package_cleanup EXIT
trap 'exit 143' TERM INT

e2e_log "dpkg -i"
installed=1
dpkg_retry dpkg -i "$DEB" || e2e_fail "dpkg -i failed"
[ "$(dpkg-query -W -f='${db:Status-Status}' handstack)" = installed ] || e2e_fail "not installed after dpkg -i"

# Started as the menu would: its command, from /, in a fresh home.
command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$APP_ID.desktop")
HOME_DIR="$E2E_TMP/home"
mkdir -p "$HOME_DIR"
e2e_start_xvfb 1024x768
(cd / && exec env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_AUDIODRIVER=dummy HANDSTACK_ZOOM=1 $command) \
    >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
E2E_APP_PID=$!
E2E_PIDS+=("$E2E_APP_PID")
WID=$(e2e_wait_window "Handstack 1.0" 15)

class=$(xprop -id "$WID" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "handstack", "handstack"' ] || e2e_fail "window class: $class"
# _NET_WM_ICON: width, height, then one ARGB value a pixel, the icon's own.
xprop -id "$WID" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g' >"$E2E_TMP/icon-shown"
{
    echo 32
    echo 32
    convert "$PICTURES/icon.png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk '{printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3}'
} >"$E2E_TMP/icon-expected"
cmp -s "$E2E_TMP/icon-expected" "$E2E_TMP/icon-shown" ||
    e2e_fail "the window's _NET_WM_ICON is not the icon ($(head -c 80 "$E2E_TMP/icon-shown" | tr '\n' ' '))"
e2e_log "window $WID: class handstack, icon 32 x 32 as drawn"

data="$HOME_DIR/.local/share/handstack"
for i in $(seq 50); do
    [ -s "$data/Handstack.scr" ] && break
    sleep 0.1
done
[ "$(stat -c %s "$data/Handstack.scr" 2>/dev/null)" = 200 ] || e2e_fail "no 200-byte Hall of Fame in $data"
[ "$(stat -c %a "$data")" = 700 ] || e2e_fail "$data has mode $(stat -c %a "$data"), not 700"
[ ! -e /Handstack.scr ] || e2e_fail "the game wrote /Handstack.scr"
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
[ "$E2E_EXIT_CODE" -eq 0 ] || { e2e_app_output; e2e_fail "the game ended with $E2E_EXIT_CODE"; }
e2e_log "started from the menu entry's command, kept its Hall of Fame in $data, ended with 0"

e2e_log "dpkg -r"
dpkg_retry dpkg -r handstack || e2e_fail "dpkg -r failed"
installed=""
status=$(dpkg-query -W -f='${db:Status-Status}' handstack 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || e2e_fail "after dpkg -r the package is $status"
while read -r path; do
    if [ -e "$path" ]; then echo "$path"; fi
done <"$E2E_TMP/paths" >"$E2E_TMP/after"
diff -u "$E2E_TMP/before" "$E2E_TMP/after" >&2 || e2e_fail "dpkg -r left files or folders behind"
e2e_log "removed; nothing left behind"
