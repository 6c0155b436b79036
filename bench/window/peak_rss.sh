#!/usr/bin/env bash
# Peak resident memory (VmHWM) and thread count of the program after it has
# started, drawn, taken keys and sat idle for a while.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

e2e_start_xvfb 1024x768
e2e_start "$PROGRAM"
WID=$(e2e_wait_window "$TITLE" 15)
sleep 1
e2e_key "$WID" space a b c
sleep 3
report "peak_rss_kib (VmHWM)" "$(status_field "$E2E_APP_PID" VmHWM)" KiB "< 15360"
report "threads" "$(status_field "$E2E_APP_PID" Threads)" "" "1"
e2e_close "$WID"
e2e_wait_exit "$E2E_APP_PID" 10
