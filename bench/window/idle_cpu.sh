#!/usr/bin/env bash
# Processor time the program spends in 10 s of sitting in its window with
# nothing to show: user + system time from /proc, and the X server's. For the
# demo, once with its timer stopped at rest and once with the timer ticking
# every 55 ms all along (as a game's timer does).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
IDLE_S=${IDLE_S:-10}
SETTLE_S=${SETTLE_S:-4}   # the demo's block takes about 2 s to come to rest

# measure LABEL [ARGS...]
measure() {
    local label=$1
    shift
    e2e_start_xvfb 1024x768
    e2e_start "$PROGRAM" "$@"
    WID=$(e2e_wait_window "$TITLE" 15)
    sleep "$SETTLE_S"
    local app0 x0 app1 x1
    app0=$(cpu_ns "$E2E_APP_PID")
    x0=$(cpu_ticks "$E2E_XVFB_PID")
    sleep "$IDLE_S"
    app1=$(cpu_ns "$E2E_APP_PID")
    x1=$(cpu_ticks "$E2E_XVFB_PID")
    report "idle_cpu_s$label" "$(ns_to_s $((app1 - app0)))" s "0.00 over ${IDLE_S} s"
    report "idle_xserver_cpu_s$label" "$(ticks_to_s $((x1 - x0)))" s "0.00: no frames pushed"
    e2e_close "$WID"
    e2e_wait_exit "$E2E_APP_PID" 10
}

measure ""
if [ "$(basename "$PROGRAM")" = handstack_demo ]; then
    measure " (55 ms timer)" --keep-ticking
fi
