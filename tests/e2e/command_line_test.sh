#!/usr/bin/env bash
# The game's command line, run for real with no display at all: help and
# version go to standard output with status 0; a misuse prints the usage to
# standard error with status 2; both before any window is tried (without a
# display, trying one fails with status 1). Argument: the build folder.
set -euo pipefail
BUILD=${1:?usage: command_line_test.sh BUILD_DIR}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
GAME="$BUILD/handstack"
[ -x "$GAME" ] || e2e_fail "no game at $GAME"

# run ARGS...: runs the game without a display; sets STATUS, OUT and ERR.
run() {
    STATUS=0
    (cd "$E2E_TMP" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$GAME" "$@") \
        >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
    OUT=$(cat "$E2E_TMP/out")
    ERR=$(cat "$E2E_TMP/err")
}

run --help
[ "$STATUS" -eq 0 ] || e2e_fail "--help ended with $STATUS"
[[ "$OUT" == "Usage: handstack "* ]] || e2e_fail "--help printed: $OUT"
[ -z "$ERR" ] || e2e_fail "--help wrote to stderr: $ERR"
run --version
[ "$STATUS" -eq 0 ] && [ "$OUT" = "Handstack 1.0" ] && [ -z "$ERR" ] || e2e_fail "--version: $STATUS '$OUT' '$ERR'"

for misuse in "--bogus" "stray" "--data-dir" "--help-me"; do
    # shellcheck disable=SC2086
    run $misuse
    [ "$STATUS" -eq 2 ] || e2e_fail "'$misuse' ended with $STATUS, not 2 ($ERR)"
    [ -z "$OUT" ] || e2e_fail "'$misuse' wrote to stdout: $OUT"
    [[ "$ERR" == "handstack: "*"Usage: handstack "* ]] || e2e_fail "'$misuse' wrote: $ERR"
done

# A data folder that cannot be made is said in one line, status 1.
touch "$E2E_TMP/plain"
run --data-dir "$E2E_TMP/plain/below"
[ "$STATUS" -eq 1 ] && [[ "$ERR" == "handstack: cannot make the folder $E2E_TMP/plain/below: "* ]] ||
    e2e_fail "unusable data folder: $STATUS '$ERR'"
# A good one is made before the display is looked for, which here fails.
run --data-dir "$E2E_TMP/made/here"
[ "$STATUS" -eq 1 ] && [ -d "$E2E_TMP/made/here" ] && [[ "$ERR" == *"no display"* ]] ||
    e2e_fail "with a data folder and no display: $STATUS '$ERR'"
# The backend asked for: a name it does not know is refused in one line; x11
# without a display says so as the default does.
HANDSTACK_BACKEND=bogus run
[ "$STATUS" -eq 1 ] && [ "$ERR" = 'handstack: HANDSTACK_BACKEND="bogus" is neither x11 nor sdl' ] ||
    e2e_fail "HANDSTACK_BACKEND=bogus: $STATUS '$ERR'"
HANDSTACK_BACKEND=x11 run
[ "$STATUS" -eq 1 ] && [[ "$ERR" == "handstack: no display to open"* ]] || e2e_fail "HANDSTACK_BACKEND=x11: $STATUS '$ERR'"
e2e_log "help, version, misuses, data folders and backends as expected"
