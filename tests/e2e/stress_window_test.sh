#!/usr/bin/env bash
# The real window under stress, under Xvfb: a storm of key presses and menu
# openings while games run, then close requests in the middle of a drop and
# with the Help box open. Each time the program must stay responsive, end with
# exit code 0, and leave the Hall of Fame file whole. Argument: the build
# folder. STRESS_SECONDS sets the storm's length (20 s; 60 for the full run).
set -euo pipefail
BUILD=${1:?usage: stress_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
STORM_SECONDS=${STRESS_SECONDS:-20}

# The Hall of Fame file is whole: its rows' 200 bytes in text mode (each 0x0A
# written as 0x0D 0x0A), every name ending inside its 16 bytes, rows best first.
hall_of_fame_whole() {
    python3 - "$WORK/Handstack.scr" <<'PY'
import struct, sys
raw = open(sys.argv[1], "rb").read()
data = raw.replace(b"\r\n", b"\n")
assert len(data) == 200, "%d image bytes in %d file bytes" % (len(data), len(raw))
assert raw.count(b"\n") == raw.count(b"\r\n"), "a 0x0A without its 0x0D"
scores = [struct.unpack("<i", data[20 * i + 16:20 * i + 20])[0] for i in range(10)]
assert all(0 in data[20 * i:20 * i + 16] for i in range(10)), "a name without its end"
assert scores == sorted(scores, reverse=True), scores
PY
}

start_program() {
    e2e_start_game
    sleep 0.3
}

alive() { kill -0 "$E2E_APP_PID" 2>/dev/null; }

# The program ends within 10 s (of a close request), with exit code 0.
expect_exit() {
    local what=$1
    e2e_wait_exit "$E2E_APP_PID" 10
    [ "$E2E_EXIT_CODE" -eq 0 ] || { e2e_app_output; e2e_fail "$what: exit code $E2E_EXIT_CODE"; }
    hall_of_fame_whole || e2e_fail "$what: the Hall of Fame file is not whole"
    e2e_log "$what: ended with 0, Hall of Fame whole"
}

close_and_expect_exit() {
    e2e_close "$WID"
    expect_exit "$1"
}

# Pixels of the window's client area that differ between two screenshots.
changed_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

e2e_start_xvfb 1024x768

# --- 1. The storm: random game keys, F1, Return and Escape (they answer the
# Hall of Fame box when a game ends), and menus opened with F10 or a click on
# the menu bar and left again with Escape.
start_program
e2e_key "$WID" F1
KEYS=(j k l m comma Left Right Up Down j l m m F1 Return Escape)
end=$((SECONDS + STORM_SECONDS))
bursts=0 menus=0 shots=0 moving=0
next_shot=$((SECONDS + 4))
while [ "$SECONDS" -lt "$end" ]; do
    # Every few seconds: the window goes on drawing and the file stays whole.
    if [ "$SECONDS" -ge "$next_shot" ]; then
        e2e_screenshot "$WID" "$E2E_TMP/storm-$shots.png"
        if [ "$shots" -gt 0 ] && [ "$(changed_pixels "$E2E_TMP/storm-$((shots - 1)).png" "$E2E_TMP/storm-$shots.png")" != 0 ]; then
            moving=$((moving + 1))
        fi
        shots=$((shots + 1))
        next_shot=$((SECONDS + 4))
        hall_of_fame_whole || e2e_fail "the Hall of Fame file is not whole during the storm"
    fi
    batch=()
    for i in $(seq 12); do
        batch+=("${KEYS[RANDOM % ${#KEYS[@]}]}")
    done
    xdotool key --window "$WID" --delay 3 "${batch[@]}" 2>/dev/null || true
    bursts=$((bursts + 1))
    case $((RANDOM % 6)) in
    0) xdotool key --window "$WID" --delay 20 F10 Down Escape Escape 2>/dev/null || true; menus=$((menus + 1)) ;;
    1)
        # The window's top-left corner is its client area's; the menu bar is above.
        eval "$(xdotool getwindowgeometry --shell "$WID")"
        xdotool mousemove $((X + 10 + RANDOM % 60)) $((Y + 4)) click 1 sleep 0.05 key Escape key Escape 2>/dev/null || true
        xdotool mousemove $((X + 200)) $((Y + 200)) 2>/dev/null || true
        menus=$((menus + 1))
        ;;
    esac
    alive || { e2e_app_output; e2e_fail "the program died in the storm"; }
done
e2e_log "storm: $bursts bursts of 12 keys and $menus menu openings in ${STORM_SECONDS}s; the screen changed between $moving of $((shots - 1)) pairs of screenshots"
[ "$shots" -lt 2 ] || [ "$moving" -gt 0 ] || e2e_fail "the window stood still during the storm"
e2e_screenshot "$WID" "$BUILD/stress_window_test-storm.png"
# Still responsive: whatever state the storm left, Escape, Return and a close end it.
xdotool key --window "$WID" --delay 50 Escape Escape Return 2>/dev/null || true
sleep 0.3
# A game can still end after those keys, its card landing on the timer: its
# name box must be answered, and the close request waits for it (a request is
# never lost). Return answers the box, whenever it opens.
e2e_close "$WID"
for i in $(seq 20); do
    sleep 0.5
    alive || break
    xdotool key --window "$WID" Return 2>/dev/null || true
done
expect_exit "storm"

# --- 2. A close request in the middle of a drop: the drop runs its whole
# fall inside one key message; the close comes while it runs or just after.
start_program
e2e_key "$WID" F1
sleep 0.5
closer=$(e2e_close_tool)
xdotool key --window "$WID" m
"$closer" "$WID"
expect_exit "close during a drop"

# --- 3. A close request while a dialog is open (Help, opened from the menu
# with the keyboard at the title screen). The box carries no decision: the
# request closes it and then the program, with exit code 0.
start_program
BEFORE="$E2E_TMP/before-help.png" OPEN="$E2E_TMP/help-open.png"
e2e_screenshot "$WID" "$BEFORE"
xdotool key --window "$WID" --delay 80 F10 Down Down Down Down Return
sleep 0.6
e2e_screenshot "$WID" "$OPEN"
opened=$(changed_pixels "$BEFORE" "$OPEN")
[ "${opened%%.*}" -gt 5000 ] 2>/dev/null || { cp "$OPEN" "$BUILD/stress_window_test-help.png"; e2e_fail "no dialog opened ($opened pixels changed)"; }
close_and_expect_exit "close with the Help box open"
e2e_log "PASS"
