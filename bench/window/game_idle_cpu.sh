#!/usr/bin/env bash
# Processor time of the game over 10 s in its real window: at the title screen
# (its 150 ms timer ticking, nothing running) and in a running game (a card
# falling 3 pixels per tick). Usage: game_idle_cpu.sh [BUILD_DIR]
set -euo pipefail
BUILD=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../../build}" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$BUILD" "$BUILD/handstack" "Handstack 1.0"
IDLE_S=${IDLE_S:-10}
export HANDSTACK_ZOOM=1

# measure LABEL GOAL [KEY]: the game started in a fresh directory (its Hall
# of Fame file goes there), KEY sent, then IDLE_S seconds measured.
measure() {
    local label=$1 goal=$2 key=${3:-}
    e2e_start_xvfb 1024x768
    mkdir -p "$E2E_TMP/work$label"
    (cd "$E2E_TMP/work$label" && exec "$PROGRAM") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
    WID=$(e2e_wait_window "$TITLE" 15)
    sleep 1
    [ -n "$key" ] && e2e_key "$WID" "$key"
    sleep 0.5
    local app0 x0 app1 x1
    app0=$(cpu_ns "$E2E_APP_PID")
    x0=$(cpu_ticks "$E2E_XVFB_PID")
    sleep "$IDLE_S"
    app1=$(cpu_ns "$E2E_APP_PID")
    x1=$(cpu_ticks "$E2E_XVFB_PID")
    report "game_cpu_s ($label)" "$(ns_to_s $((app1 - app0)))" s "$goal over ${IDLE_S} s"
    report "game_xserver_cpu_s ($label)" "$(ticks_to_s $((x1 - x0)))" s "what the frames cost the X server"
    e2e_close "$WID"
    e2e_wait_exit "$E2E_APP_PID" 10
}

measure title "0.00"
measure running "< 0.025 (0.25 % of a core)" F1
