# Helpers for the window tests: a private Xvfb, finding a window by its title,
# keys, screenshots, pixels, a polite close. Sourced by the *_test.sh scripts
# (and the window benchmarks); every process started here is ended on exit.

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/handstack-e2e.XXXXXX")
E2E_PIDS=()
E2E_XVFB_PID=""

e2e_log() { printf '[%s] %s\n' "$(date +%H:%M:%S.%3N)" "$*" >&2; }
e2e_fail() { e2e_log "FAIL: $*"; exit 1; }

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# e2e_start_xvfb [WIDTHxHEIGHT[xDEPTH]]: a fresh X server on a free display
# (24 bits deep unless told); sets DISPLAY.
e2e_start_xvfb() {
    local size=${1:-1024x768}
    [[ $size == *x*x* ]] || size="${size}x24"
    # Restarting within one script: the old server goes first.
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
        E2E_XVFB_PID=""
    fi
    local fdfile="$E2E_TMP/display.$RANDOM"
    # -displayfd lets the server pick a free display itself, so that tests
    # running side by side never race for a number.
    Xvfb -displayfd 9 -screen 0 "$size" -nolisten tcp -noreset 9>"$fdfile" 2>"$E2E_TMP/xvfb.log" &
    E2E_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        if [ -s "$fdfile" ] && grep -q '[0-9]' "$fdfile"; then
            break
        fi
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || { cat "$E2E_TMP/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
        sleep 0.05
    done
    export DISPLAY=":$(tr -dc '0-9' <"$fdfile")"
    [ "$DISPLAY" != ":" ] || e2e_fail "Xvfb reported no display"
    for i in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && { e2e_log "Xvfb $size on $DISPLAY"; return 0; }
        sleep 0.05
    done
    e2e_fail "Xvfb on $DISPLAY does not answer"
}

# e2e_start PROGRAM [ARGS...]: starts a program in the background; sets E2E_APP_PID.
e2e_start() {
    "$@" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
}

# e2e_use_game BUILD: the game of BUILD (its absolute path in GAME, the tests'
# own tools in BUILD/e2e-tools), without sound, at zoom 1, its window titled
# TITLE, playing in the fresh folder WORK (where its Handstack.scr lies).
e2e_use_game() {
    E2E_TOOLS_DIR="$1/e2e-tools"
    GAME="$1/handstack"
    [ -x "$GAME" ] || e2e_fail "no game at $GAME"
    GAME=$(cd "$(dirname "$GAME")" && pwd)/handstack
    export SDL_AUDIODRIVER=dummy HANDSTACK_ZOOM=1
    TITLE="Handstack 1.0"
    WORK="$E2E_TMP/work"
    mkdir -p "$WORK"
}

# e2e_start_game: starts GAME in WORK and waits for its window; sets
# E2E_APP_PID, WID, E2E_WIDTH and TOP (the window's rows above the 382-row
# client area, i.e. its menu bar).
e2e_start_game() {
    (cd "$WORK" && exec "$GAME") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
    WID=$(e2e_wait_window "$TITLE" 15)
    local height
    read -r E2E_WIDTH height < <(e2e_window_size "$WID")
    TOP=$((height - 382))
    [ "$TOP" -ge 0 ] || e2e_fail "window height $height leaves no client area"
}

e2e_app_output() { cat "$E2E_TMP/app.out" "$E2E_TMP/app.err" >&2; }

# e2e_wait_window TITLE [SECONDS]: prints the id of the shown window titled exactly TITLE.
e2e_wait_window() {
    local title=$1 seconds=${2:-15} id
    id=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1) || true
    [ -n "$id" ] || {
        e2e_app_output
        # What the display held, and whether the program was still there: a
        # program that hangs before mapping and one that ended look alike otherwise.
        xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' | head -n 20 >&2 || true
        if [ -n "${E2E_APP_PID:-}" ] && kill -0 "$E2E_APP_PID" 2>/dev/null; then
            e2e_log "the program (pid $E2E_APP_PID) is still running"
        elif [ -n "${E2E_APP_PID:-}" ]; then
            e2e_log "the program (pid $E2E_APP_PID) has ended"
        fi
        e2e_fail "no window titled '$title' within ${seconds}s"
    }
    printf '%s\n' "$id"
}

# e2e_window_size WID: prints "WIDTH HEIGHT".
e2e_window_size() {
    xwininfo -id "$1" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}'
}

# e2e_key WID KEY...: key presses (xdotool names: space, Return, a, F1).
e2e_key() {
    local id=$1
    shift
    xdotool key --window "$id" "$@"
}

# e2e_screenshot WID FILE: the window's pixels as a PNG.
e2e_screenshot() {
    import -window "$1" "png:$2"
}

# e2e_pixel FILE X Y: prints the pixel as RRGGBB (upper-case hex).
e2e_pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 | tr -d '#' | tr 'a-f' 'A-F'
}

# e2e_card_tops FILE: prints "column y" for the highest non-white pixel on the
# middle line of each board column's upper part (client rows 4 to 200, where
# only a falling card can be), "column -" for none; TOP rows of menu bar above.
e2e_card_tops() {
    local shot=$1 c x y
    for c in 0 1 2 3; do
        x=$((162 + 50 * c + 25))
        y=$(convert "$shot" -crop "1x197+$x+$((4 + TOP))" +repage -depth 8 txt:- |
            awk -F'[,:]' '!/^#/ && $0 !~ /#FFFFFF/ && first == "" {first = $2 + 4} END {print first}')
        printf '%s %s\n' "$c" "${y:--}"
    done
}

# e2e_card_moved SHOT_A SHOT_B: true when a card stands lower in some column
# of SHOT_B than in SHOT_A; sets E2E_MOVED to that column.
e2e_card_moved() {
    local -a topsA topsB
    local c ya yb
    mapfile -t topsA < <(e2e_card_tops "$1")
    mapfile -t topsB < <(e2e_card_tops "$2")
    E2E_MOVED=""
    for c in 0 1 2 3; do
        ya=${topsA[$c]#* } yb=${topsB[$c]#* }
        e2e_log "column $c: card top at $ya, then at $yb"
        if [ "$ya" != - ] && [ "$yb" != - ] && [ "$yb" -gt "$ya" ]; then
            E2E_MOVED=$c
        fi
    done
    [ -n "$E2E_MOVED" ]
}

# e2e_colour_count RRGGBB FILE [CONVERT OPTIONS...]: how many pixels of that
# colour the image holds (after the options, e.g. -crop WxH+X+Y +repage). From
# its histogram: a line per colour, not one per pixel as txt: writes (0.02 s
# against seconds).
e2e_colour_count() {
    local colour=$1 file=$2
    shift 2
    convert "$file" "$@" -depth 8 -format %c histogram:info:- |
        awk -v c="#$colour" 'toupper($0) ~ c "( |$)" {n += $1} END {print n + 0}'
}

# e2e_navy_pixels WID: the pixels of a dialog's caption-bar navy in the window
# (nothing else on the board is navy).
e2e_navy_pixels() {
    local shot="$E2E_TMP/navy.png"
    e2e_screenshot "$1" "$shot"
    e2e_colour_count 000080 "$shot"
}

# e2e_drop_until WID CHECK [ARGS...]: drops cards with M until CHECK [ARGS...]
# succeeds (E2E_DROPS: the drops sent); false when it has not after 400. A
# drop lands its card at once and the next one deals the next card, so nothing
# needs waiting for between them: five go at a time, then the check. The name
# box takes no typing in its first 0.4 s, so the rest of a five that ended the
# game types nothing, nor, on a machine not too slow, the next five should the
# check have looked too soon (the callers clear the field all the same).
e2e_drop_until() {
    local wid=$1 i
    shift
    for i in $(seq 80); do
        xdotool key --window "$wid" --delay 15 m m m m m
        E2E_DROPS=$((5 * i))
        "$@" && return 0
    done
    return 1
}

# e2e_navy_above WID COUNT: true when the window shows more than COUNT navy pixels.
e2e_navy_above() {
    [ "$(e2e_navy_pixels "$1")" -gt "$2" ]
}

# e2e_drop_to_name_box WID FAILSHOT: starts a game (F1) and drops every card
# until the Hall of Fame's name box opens (with a table to beat); fails with a
# screenshot in FAILSHOT when it never does.
e2e_drop_to_name_box() {
    e2e_key "$1" F1
    e2e_drop_in_game_to_name_box "$@"
}

# e2e_drop_in_game_to_name_box WID FAILSHOT: the same in the game already
# running; the box is the many more navy pixels (its caption bar) than before.
e2e_drop_in_game_to_name_box() {
    local wid=$1 failshot=$2 before
    before=$(e2e_navy_pixels "$wid")
    e2e_drop_until "$wid" e2e_navy_above "$wid" $((before + 500)) && return 0
    e2e_screenshot "$wid" "$failshot" || true
    e2e_fail "no Hall Of Fame dialog after the drops (screenshot: $failshot)"
}

# e2e_close WID: asks the window to close, as a window manager's close button does.
e2e_close() {
    local tool
    tool=$(e2e_close_tool) || e2e_fail "cannot build the window-closing helper"
    "$tool" "$1"
}

# A tiny X client sending WM_DELETE_WINDOW (xdotool's windowclose destroys the
# window instead). Built once per build folder, atomically for parallel tests.
e2e_close_tool() {
    local dir=${E2E_TOOLS_DIR:-$E2E_TMP}
    local tool="$dir/wm_delete"
    if [ ! -x "$tool" ]; then
        mkdir -p "$dir"
        cat >"$E2E_TMP/wm_delete.c" <<'CSRC'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    Window window = (Window)strtoul(argv[1], NULL, 0);
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
CSRC
        cc -O1 -o "$tool.$$" "$E2E_TMP/wm_delete.c" -lX11 >&2 || return 1
        mv -f "$tool.$$" "$tool"
    fi
    printf '%s\n' "$tool"
}

# e2e_wait_exit PID [SECONDS]: waits for the program to end; sets E2E_EXIT_CODE.
# (Not for $(...): only this shell can wait for its child.)
e2e_wait_exit() {
    local pid=$1 seconds=${2:-10} i
    for i in $(seq $((seconds * 20))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        e2e_app_output
        e2e_fail "the program did not end within ${seconds}s"
    fi
    E2E_EXIT_CODE=0
    wait "$pid" || E2E_EXIT_CODE=$?
}
