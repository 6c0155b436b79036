#!/usr/bin/env bash
# Speech in the real window under Xvfb, through the real libspeechd client,
# to a small SSIP server the test runs on a socket it points the game at
# (SPEECHD_ADDRESS): the texts arrive in order, at their priorities; with no
# speech service the game says so in one line and plays on; with one that
# hangs, keys and the falling card go on and the game still ends at once.
# Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: speech_window_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_use_game "$BUILD"
SERVER="$(dirname "${BASH_SOURCE[0]}")/ssip_server.py"

# start_speaking_game ADDRESS [ARGS]: the game speaking to ADDRESS, with
# --speak unless other arguments are given.
start_speaking_game() {
    local address=$1
    shift
    [ $# -gt 0 ] || set -- --speak
    (cd "$WORK" && SPEECHD_ADDRESS=$address exec "$GAME" "$@") >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
    WID=$(e2e_wait_window "$TITLE" 15)
    local height
    read -r E2E_WIDTH height < <(e2e_window_size "$WID")
    TOP=$((height - 382))
}

# start_server NAME [--hang]: an SSIP server on $E2E_TMP/NAME.sock logging to $E2E_TMP/NAME.log.
start_server() {
    local name=$1
    shift
    python3 "$SERVER" "$E2E_TMP/$name.sock" "$E2E_TMP/$name.log" "$@" &
    E2E_PIDS+=("$!")
    local i
    for i in $(seq 100); do
        [ -S "$E2E_TMP/$name.sock" ] && return 0
        sleep 0.05
    done
    e2e_fail "the SSIP server did not start"
}

# wait_for_line LOG PATTERN: up to 5 s for a line matching PATTERN.
wait_for_line() {
    local i
    for i in $(seq 100); do
        grep -qE "$2" "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# the_card_falls NAME: F1, then a card moves down between two screenshots.
the_card_falls() {
    local a="$E2E_TMP/$1-a.png" b="$E2E_TMP/$1-b.png"
    e2e_key "$WID" F1
    sleep 0.6
    e2e_screenshot "$WID" "$a"
    sleep 0.8
    e2e_screenshot "$WID" "$b"
    e2e_card_moved "$a" "$b" || { cp "$a" "$b" "$BUILD/"; e2e_fail "$1: the game stands still"; }
}

# ends_promptly: a close ends the game with 0 within 5 s.
ends_promptly() {
    e2e_close "$WID"
    e2e_wait_exit "$E2E_APP_PID" 5
    [ "$E2E_EXIT_CODE" -eq 0 ] || { e2e_app_output; e2e_fail "the game exited with $E2E_EXIT_CODE"; }
}

e2e_start_xvfb 1024x768
export SDL_AUDIODRIVER=dummy

# 1. The texts of a start, a spawn, the state and a move, in order.
start_server speaking
start_speaking_game "unix_socket:$E2E_TMP/speaking.sock"
e2e_key "$WID" F1
wait_for_line "$E2E_TMP/speaking.log" '^text	.* of .*, column [1-4]$' || { cat "$E2E_TMP/speaking.log" >&2; e2e_fail "no spawn was said"; }
e2e_key "$WID" s
wait_for_line "$E2E_TMP/speaking.log" '^message	Score 0, level 1' || e2e_fail "the state was not said"
e2e_key "$WID" Left
wait_for_line "$E2E_TMP/speaking.log" '^text	column [1-4]$' || e2e_fail "the move was not said"
ends_promptly
cut -f2 "$E2E_TMP/speaking.log" | head -n 4 >"$E2E_TMP/said"
e2e_log "said: $(paste -sd '|' "$E2E_TMP/said")"
sed -n 1p "$E2E_TMP/said" | grep -qx 'Game started at level 1' || e2e_fail "the start came first: $(cat "$E2E_TMP/said")"
sed -n 2p "$E2E_TMP/said" | grep -qE '^[A-Z][a-z]+ of [a-z]+, column [1-4]$' || e2e_fail "then the card"
sed -n 3p "$E2E_TMP/said" | grep -q '^Score 0, level 1, time 0 minutes [0-9]* seconds\. Falling: ' || e2e_fail "then the state"
sed -n 4p "$E2E_TMP/said" | grep -qE '^column [1-4]$' || e2e_fail "then the move"
[ ! -s "$E2E_TMP/app.err" ] || { e2e_app_output; e2e_fail "the game complained"; }

# 2. No speech service there: one line on stderr, and the game plays.
start_speaking_game "unix_socket:$E2E_TMP/nobody/here.sock"
the_card_falls missing
ends_promptly
[ "$(grep -c 'no speech' "$E2E_TMP/app.err")" = 1 ] || { e2e_app_output; e2e_fail "not one line about the missing speech"; }
e2e_log "missing: $(cat "$E2E_TMP/app.err")"

# 3. A speech service that takes the text and never answers: keys and ticks
# go on, and the close is not held up by the speech thread.
start_server hanging --hang
start_speaking_game "unix_socket:$E2E_TMP/hanging.sock"
the_card_falls hanging
e2e_key "$WID" s
e2e_key "$WID" Left
the_card_falls hanging-again
ends_promptly

# 4. A voice slower than the keys: of the card names that pile up behind it
# only the newest is said, while every polite text is.
start_server slow --slow 0.4
start_speaking_game "unix_socket:$E2E_TMP/slow.sock"
e2e_key "$WID" F1
wait_for_line "$E2E_TMP/slow.log" '^text	.* of .*, column [1-4]$' || e2e_fail "no spawn was said"
for key in k k k k k s k k k s; do
    e2e_key "$WID" "$key"
done
sleep 3
grep -c '^message	Score ' "$E2E_TMP/slow.log" | grep -qx 2 || { cat "$E2E_TMP/slow.log" >&2; e2e_fail "a state was lost"; }
changes=$(grep -cE '^text	[A-Z][a-z]+ of [a-z]+$' "$E2E_TMP/slow.log" || true)
[ "$changes" -ge 1 ] && [ "$changes" -lt 8 ] || { cat "$E2E_TMP/slow.log" >&2; e2e_fail "$changes of 8 changes said: the stale ones were not dropped"; }
e2e_log "slow voice: $changes of 8 changes said, both states"
ends_promptly

# 5. No --speak, but the desktop's screen reader switch is on (GNOME's
# setting, read with gsettings, here a stand-in on PATH): speech comes on by
# itself, the Speak mark with it.
mkdir -p "$E2E_TMP/config/dconf" "$E2E_TMP/bin"
printf 'GVariant\0...screen-reader-enabled...' >"$E2E_TMP/config/dconf/user"
cat >"$E2E_TMP/bin/gsettings" <<'SCRIPT'
#!/bin/sh
[ "$*" = "get org.gnome.desktop.a11y.applications screen-reader-enabled" ] && echo true
SCRIPT
chmod +x "$E2E_TMP/bin/gsettings"
start_server reader
XDG_CONFIG_HOME="$E2E_TMP/config" PATH="$E2E_TMP/bin:$PATH" start_speaking_game "unix_socket:$E2E_TMP/reader.sock" --data-dir "$WORK"
wait_for_line "$E2E_TMP/reader.log" '^message	Speak on$' || { e2e_app_output; e2e_fail "the screen reader did not turn speech on"; }
e2e_key "$WID" F1
wait_for_line "$E2E_TMP/reader.log" '^message	Game started at level 1$' || e2e_fail "no speech after the screen reader turned it on"
ends_promptly

e2e_log "PASS"
