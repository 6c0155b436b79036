#!/usr/bin/env bash
# Time from starting the program to its first frame being on the display (the
# backend reports the moment its first frame reached the X server), over
# several runs: median, min, max.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
RUNS=${RUNS:-10}

e2e_start_xvfb 1024x768
export HANDSTACK_REPORT_FIRST_FRAME=1
times=()
for run in $(seq "$RUNS"); do
    start=$(now_us)
    e2e_start "$PROGRAM"
    WID=$(e2e_wait_window "$TITLE" 15)
    for i in $(seq 100); do
        grep -q 'first frame shown at' "$E2E_TMP/app.err" && break
        sleep 0.02
    done
    shown=$(awk '/first frame shown at/ {print $6; exit}' "$E2E_TMP/app.err")
    [ -n "$shown" ] || e2e_fail "the program did not report its first frame"
    times+=($(awk -v s="$shown" -v t="$start" 'BEGIN {printf "%.1f", (s / 1000 - t) / 1000}'))
    e2e_close "$WID"
    e2e_wait_exit "$E2E_APP_PID" 10
done
summary=$(printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR] = $1} END {printf "%s %s %s", v[int((NR + 1) / 2)], v[1], v[NR]}')
read -r median low high <<<"$summary"
report "first_frame_ms (median)" "$median" ms "< 50 under Xvfb"
report "first_frame_ms (min..max)" "$low..$high" ms "runs: $RUNS"
