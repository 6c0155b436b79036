#!/usr/bin/env bash
# The real game under a real window manager (Debian's openbox) under Xvfb: an
# ordinary top-level window (no transient-for mark, the normal window type, a
# task-bar entry, a title bar, fixed in size), and its title bar's close button
# and Alt+F4 end the game with exit code 0. Also with openbox started after the
# game. Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: openbox_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
command -v openbox >/dev/null || e2e_fail "openbox is not installed (scripts/setup.sh lists it)"

start_openbox() {
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    local i
    # openbox names itself on the root window early in its start and drops a
    # window's map request that comes before its start is over (the window then
    # never shows, and SDL waits for it for ever); the theme's name, set last,
    # says it is done.
    for i in $(seq 100); do
        xprop -root _OB_THEME 2>/dev/null | grep -q '=' && return 0
        sleep 0.05
    done
    cat "$E2E_TMP/openbox.log" >&2
    e2e_fail "openbox did not start"
}

# The window's frame (its parent, made by openbox): prints "X Y WIDTH HEIGHT".
frame_geometry() {
    local frame
    frame=$(xwininfo -id "$WID" -tree | awk '/Parent window id/ {print $4}')
    xwininfo -id "$frame" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

# What openbox made of the window: every property of an ordinary top-level window.
expect_ordinary_window() {
    local what=$1 i
    # openbox manages the window a moment after it maps.
    for i in $(seq 50); do
        xprop -id "$WID" _NET_FRAME_EXTENTS | grep -q '=' && break
        sleep 0.05
    done
    xprop -id "$WID" WM_TRANSIENT_FOR | grep -q 'not found' || e2e_fail "$what: $(xprop -id "$WID" WM_TRANSIENT_FOR)"
    xprop -id "$WID" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_NORMAL$' || e2e_fail "$what: not a normal window"
    xprop -id "$WID" _OB_APP_TYPE | grep -q '"normal"' || e2e_fail "$what: openbox takes it for $(xprop -id "$WID" _OB_APP_TYPE)"
    xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$WID")" || e2e_fail "$what: not in the window manager's client list"
    ! xprop -id "$WID" _NET_WM_STATE | grep -q 'SKIP_TASKBAR' || e2e_fail "$what: no task-bar entry"
    local left right top bottom
    read -r left right top bottom < <(xprop -id "$WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
    [ "$top" -ge 10 ] || e2e_fail "$what: no title bar (frame extents $left $right $top $bottom)"
    local actions
    actions=$(xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS)
    grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || e2e_fail "$what: the window cannot be closed: $actions"
    ! grep -q _NET_WM_ACTION_RESIZE <<<"$actions" || e2e_fail "$what: the window can be resized: $actions"
    e2e_log "$what: an ordinary window, title bar $top rows"
}

expect_exit_0() {
    e2e_wait_exit "$E2E_APP_PID" 10
    [ "$E2E_EXIT_CODE" -eq 0 ] || { e2e_app_output; e2e_fail "$1: exit code $E2E_EXIT_CODE"; }
    e2e_log "$1: ended with 0"
}

# --- The close button: the rightmost of the title bar's buttons.
e2e_start_xvfb 1024x768
start_openbox
e2e_start_game
expect_ordinary_window "openbox first"
import -window root "$BUILD/openbox_window_test-desktop.png"
read -r fx fy fw fh < <(frame_geometry)
read -r left right top bottom < <(xprop -id "$WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
xdotool mousemove $((fx + fw - 1 - top / 2)) $((fy + top / 2)) click 1
expect_exit_0 "the close button"

# --- Alt+F4, openbox's own key for closing the active window (from the
# keyboard, not sent to the window: the window manager takes it).
e2e_start_game
expect_ordinary_window "second start"
# Alt+F4 closes the active window: the game's, once openbox says so.
active=""
for i in $(seq 100); do
    xdotool windowactivate "$WID" 2>/dev/null || true
    active=$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')
    [ "$((active))" -eq "$WID" ] 2>/dev/null && break
    sleep 0.05
done
[ "$((active))" -eq "$WID" ] 2>/dev/null || e2e_fail "openbox did not make the game's window the active one ($active)"
xdotool key alt+F4
expect_exit_0 "Alt+F4"

# --- openbox started after the game: the window is still an ordinary one.
e2e_start_xvfb 1024x768
e2e_start_game
sleep 0.5
start_openbox
expect_ordinary_window "openbox later"
e2e_close "$WID"
expect_exit_0 "a close request"
e2e_log "PASS"
