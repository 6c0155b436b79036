#!/usr/bin/env bash
# The game's start beside its floors, in one interleaved run: a plain Xlib
# program and an SDL2 program that each map a 523 x 382 window and put one
# image (bench/startup/Floor*.cpp), the SDL program again without the parse of
# the locale's compose table (an empty XCOMPOSEFILE), and build/handstack. Each
# start gets a fresh Xvfb, a fresh HOME and a fresh working folder; first paint
# comes from X damage events (paint_probe). Then the processor time of GAME_S
# seconds of play at level 10 (Option > Start Level > 10 by the menu's keys, so
# that the title's figures are the first level's; then F1 and no more keys),
# beside the floor of that play, an Xlib program putting a card-sized strip
# every 55 ms, the tick at level 10 (bench/startup/FloorStrip.cpp), on an X
# server of its own through the same seconds: what the machine does meanwhile
# weighs on both alike. Prints the medians and the game's ratios to the Xlib
# floor (to the strip floor for the play, also as the median of each run's
# ratio) and to the SDL floor without the compose parse.
# Usage: bench/startup/startup.sh [BUILD_DIR]   (RUNS=9 IDLE_S=10 GAME_S=10 SETTLE_S=1 GAME=...)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tests/e2e/lib.sh"
BUILD=$(cd "${1:-$here/../../build}" && pwd)
RUNS=${RUNS:-9}
IDLE_S=${IDLE_S:-10}
GAME_S=${GAME_S:-10}
SETTLE_S=${SETTLE_S:-1}
PROBE=$BUILD/bench/startup/paint_probe
GAME=${GAME:-$BUILD/handstack}  # another build of the game, to compare
declare -A PROGRAM=([xlib]=$BUILD/bench/startup/floor_xlib [sdl]=$BUILD/bench/startup/floor_sdl
    [sdl_nocompose]=$BUILD/bench/startup/floor_sdl [game]=$GAME [strip]=$BUILD/bench/startup/floor_strip)
NAMES=(xlib sdl sdl_nocompose game)
: >"$E2E_TMP/empty.compose"
declare -A SETTING=([sdl_nocompose]="XCOMPOSEFILE=$E2E_TMP/empty.compose")
for name in "${NAMES[@]}" strip probe; do
    file=${PROGRAM[$name]:-$PROBE}
    [ -x "$file" ] || e2e_fail "no $file (build first: cmake --build build)"
done
# A program just built sits in the page cache unwritten, and those pages count
# as its private memory until they reach the disk.
sync "$PROBE" "${PROGRAM[@]}"
RESULTS=$E2E_TMP/results.txt
: >"$RESULTS"

# Sums of a /proc status field over every thread of a process.
threads_sum() { cat /proc/"$1"/task/*/status 2>/dev/null | awk -v f="$2:" '$1 == f {s += $2} END {print s + 0}'; }
# Nanoseconds on a processor, every thread.
cpu_ns_all() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
wakeups() { echo $(($(threads_sum "$1" voluntary_ctxt_switches) + $(threads_sum "$1" nonvoluntary_ctxt_switches))); }
# Private memory in kB: the pages only this process has written (a library
# only it maps counts as private clean, though nothing of it is its own).
private_kb() { awk '/^Private_Dirty:/ {s += $2} END {print s + 0}' "/proc/$1/smaps_rollup"; }
record() { printf '%s %s %s %s\n' "$1" "$2" "$3" "$4" >>"$RESULTS"; }
ms_between() { awk -v d=$(($2 - $1)) 'BEGIN {printf "%.1f", d / 1e6}'; }

# launch NAME RUN: starts program NAME under the probe on DISPLAY, in a fresh
# HOME and working folder, and waits for its first paint; sets LAUNCHED_PID
# (the program), PROBE_PID, MAP_MS and PAINT_MS.
launch() {
    local name=$1 run=$2 home work probe_out line i
    home=$(mktemp -d "$E2E_TMP/home.XXXXXX")
    work=$(mktemp -d "$E2E_TMP/work.XXXXXX")
    probe_out=$E2E_TMP/probe.$name.$run
    (cd "$work" && exec env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_RUNTIME_DIR -u XMODIFIERS \
        HOME="$home" HANDSTACK_ZOOM=1 SDL_AUDIODRIVER=dummy ${SETTING[$name]:-} "$PROBE" "${PROGRAM[$name]}" >"$probe_out" 2>"$probe_out.err") &
    PROBE_PID=$!
    E2E_PIDS+=("$PROBE_PID")
    line=""
    for i in $(seq 400); do
        line=$(grep -m1 '^pid ' "$probe_out" 2>/dev/null || true)
        [ -n "$line" ] && break
        sleep 0.05
    done
    [[ $line == *paint_ms* ]] || { cat "$probe_out.err" >&2; e2e_fail "$name: no first paint ($line)"; }
    read -r _ LAUNCHED_PID _ MAP_MS _ PAINT_MS <<<"$line"
}

# The strip floor's own X server, started beside the game's: sets SIDE_DISPLAY.
start_side_xvfb() {
    local fdfile=$E2E_TMP/side.$RANDOM i
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$fdfile" 2>"$E2E_TMP/side.log" &
    SIDE_XVFB_PID=$!
    E2E_PIDS+=("$SIDE_XVFB_PID")
    for i in $(seq 100); do
        [ -s "$fdfile" ] && grep -q '[0-9]' "$fdfile" && break
        sleep 0.05
    done
    SIDE_DISPLAY=":$(tr -dc '0-9' <"$fdfile")"
    [ "$SIDE_DISPLAY" != ":" ] || { cat "$E2E_TMP/side.log" >&2; e2e_fail "the strip floor's Xvfb reported no display"; }
}

# play RUN GAME_PID: GAME_S seconds of the game's play (level 10 already
# chosen) and of the strip floor, started meanwhile on a server of its own,
# through the same seconds.
play() {
    local run=$1 game=$2 strip strip_probe g0 g1 s0 s1
    start_side_xvfb
    DISPLAY=$SIDE_DISPLAY launch strip "$run"
    strip=$LAUNCHED_PID strip_probe=$PROBE_PID
    sleep "$SETTLE_S"
    g0=$(cpu_ns_all "$game")
    s0=$(cpu_ns_all "$strip")
    sleep "$GAME_S"
    g1=$(cpu_ns_all "$game")
    s1=$(cpu_ns_all "$strip")
    record game "$run" game_cpu_ms "$(ms_between "$g0" "$g1")"
    record strip "$run" game_cpu_ms "$(ms_between "$s0" "$s1")"
    record game "$run" play_ratio "$(awk -v g=$((g1 - g0)) -v s=$((s1 - s0)) 'BEGIN {printf "%.3f", (s > 0 ? g / s : 0)}')"
    kill "$strip" "$SIDE_XVFB_PID" 2>/dev/null || true
    wait "$strip_probe" "$SIDE_XVFB_PID" 2>/dev/null || true
}

measure() {
    local name=$1 run=$2 pid probe_pid map paint c0 c1 w0 w1 wid
    e2e_start_xvfb 1024x768 2>/dev/null
    launch "$name" "$run"
    pid=$LAUNCHED_PID probe_pid=$PROBE_PID map=$MAP_MS paint=$PAINT_MS
    sleep "$SETTLE_S"
    record "$name" "$run" paint_ms "$paint"
    record "$name" "$run" map_ms "$map"
    record "$name" "$run" peak_rss_mb "$(awk '$1 == "VmHWM:" {printf "%.1f", $2 / 1024}' "/proc/$pid/status")"
    record "$name" "$run" private_mb "$(awk -v k="$(private_kb "$pid")" 'BEGIN {printf "%.1f", k / 1024}')"
    record "$name" "$run" threads "$(awk '$1 == "Threads:" {print $2}' "/proc/$pid/status")"
    c0=$(cpu_ns_all "$pid")
    w0=$(wakeups "$pid")
    sleep "$IDLE_S"
    c1=$(cpu_ns_all "$pid")
    w1=$(wakeups "$pid")
    record "$name" "$run" idle_cpu_ms "$(awk -v d=$((c1 - c0)) 'BEGIN {printf "%.2f", d / 1e6}')"
    record "$name" "$run" idle_wakeups "$((w1 - w0))"
    if [ "$name" = game ] && [ "$GAME_S" != 0 ]; then
        wid=$(xdotool search --onlyvisible --name "^Handstack 1.0\$" | head -n1)
        [ -n "$wid" ] || e2e_fail "game: no window to play in"
        # The menu bar, Option, its Start Level, that list's last item (10).
        for key in F10 Right Down Right Up Return; do
            xdotool key --window "$wid" "$key"
            sleep 0.2
        done
        xdotool key --window "$wid" F1
        play "$run" "$pid"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$probe_pid" 2>/dev/null || true
}

for run in $(seq "$RUNS"); do
    for name in "${NAMES[@]}"; do
        measure "$name" "$run"
    done
    e2e_log "run $run of $RUNS done"
done

# Medians per program and metric; the game against the Xlib floor (its play
# against the strip floor, shown in the Xlib column) and the SDL floor without
# the compose parse.
awk -v names="${NAMES[*]}" -v runs="$RUNS" -v idle="$IDLE_S" -v game="$GAME_S" '
    { v[$1, $3, ++n[$1, $3]] = $4; if (!($3 in seen)) { seen[$3] = 1; order[++m] = $3 } }
    function median(name, metric,   k, i, j, t, a) {
        k = n[name, metric]; if (k == 0) return "";
        for (i = 1; i <= k; i++) a[i] = v[name, metric, i] + 0;
        for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2;
    }
    END {
        split(names, p, " ");
        printf "| %-22s | %10s | %10s | %10s | %10s | %10s | %10s |\n", "median of " runs, "Xlib floor", "SDL floor", "SDL, no compose", "game", "game / Xlib", "game / SDL, no compose";
        printf "|%s|%s|%s|%s|%s|%s|%s|\n", "------------------------", "-----------:", "-----------:", "-----------:", "-----------:", "-----------:", "-----------:";
        for (i = 1; i <= m; i++) {
            metric = order[i]; label = metric;
            if (metric ~ /^idle_/) label = metric " (" idle " s)";
            x = median(p[1], metric); s = median(p[2], metric); c = median(p[3], metric); g = median(p[4], metric);
            if (metric == "game_cpu_ms") { label = metric " (" game " s, lvl 10)"; x = median("strip", metric) }
            toX = (x != "" && x + 0 > 0 && g != "") ? sprintf("%.2f×", g / x) : "";
            # The play of each run against the strip floor of the same seconds.
            if (metric == "play_ratio") { label = "play / strip, each run"; toX = sprintf("%.2f×", g); g = "" }
            toC = (c != "" && c + 0 > 0 && g != "") ? sprintf("%.2f×", g / c) : "";
            printf "| %-22s | %10s | %10s | %10s | %10s | %10s | %10s |\n", label, x, s, c, g, toX, toC;
        }
        if (n["strip", "game_cpu_ms"] > 0) print "(game_cpu_ms: play at level 10; its Xlib column is the strip floor, floor_strip, through the same seconds; play / strip: the median of the ratios of the runs)";
    }' "$RESULTS"
