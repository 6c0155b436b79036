#!/usr/bin/env bash
# Processor time the program spends in 10 s of sitting in its window: user +
# system time from /proc, and the X server's. The game at its title screen
# (its 150 ms timer ticking, nothing running) and in a running game (a card
# falling 3 pixels per tick); the demo with its timer stopped at rest and with
# the timer ticking every 55 ms all along (as a game's timer does).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
IDLE_S=${IDLE_S:-10}

# measure LABEL GOAL SETTLE_S KEY [ARGS...]: the program started with ARGS in a
# fresh folder, left SETTLE_S seconds, KEY sent (none when empty), then IDLE_S
# seconds measured.
measure() {
    local label=$1 goal=$2 settle=$3 key=$4
    shift 4
    e2e_start_xvfb 1024x768
    local work
    work=$(mktemp -d "$E2E_TMP/work.XXXXXX")
    (cd "$work" && exec "$PROGRAM" "$@") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
    WID=$(e2e_wait_window "$TITLE" 15)
    sleep "$settle"
    if [ -n "$key" ]; then
        e2e_key "$WID" "$key"
        sleep 0.5
    fi
    local app0 x0 app1 x1
    app0=$(cpu_ns "$E2E_APP_PID")
    x0=$(cpu_ticks "$E2E_XVFB_PID")
    sleep "$IDLE_S"
    app1=$(cpu_ns "$E2E_APP_PID")
    x1=$(cpu_ticks "$E2E_XVFB_PID")
    report "idle_cpu_s ($label)" "$(ns_to_s $((app1 - app0)))" s "$goal over ${IDLE_S} s"
    report "idle_xserver_cpu_s ($label)" "$(ticks_to_s $((x1 - x0)))" s "what the frames cost the X server"
    e2e_close "$WID"
    e2e_wait_exit "$E2E_APP_PID" 10
}

if [ "$(basename "$PROGRAM")" = handstack_demo ]; then
    # The demo's block takes about 2 s to come to rest.
    measure "at rest" "0.00" 4 ""
    measure "55 ms timer" "0.00" 4 "" --keep-ticking
else
    measure title "0.00" 1 ""
    measure running "< 0.025 (0.25 % of a core)" 1 F1
fi
