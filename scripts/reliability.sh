# The reliability checks of the test command: the whole test suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, short libFuzzer runs of the
# three fuzz targets, a small soak of automatic games, and scripted headless
# games under valgrind memcheck. Sourced after scripts/setup.sh:
#   source scripts/setup.sh; source scripts/reliability.sh
#   sanitizer_tests; fuzz_runs; soak_run; valgrind_run
# (start_sanitized_build first lets the sanitized build overlap other work.)
# Each function returns non-zero when its check fails.

# clang++ and its libFuzzer/sanitizer runtimes for the sanitized and fuzz
# build; valgrind for memcheck.
RELIABILITY_PACKAGES=(clang libclang-rt-14-dev valgrind)

# One clang build serves the sanitized test suite and the fuzz targets:
# -fsanitize=fuzzer-no-link only adds the coverage counters libFuzzer reads.
SANITIZE_DIR=${SANITIZE_DIR:-$ROOT_DIR/build-sanitize}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
SOAK_GAMES=${SOAK_GAMES:-200}
RELIABILITY_SUPPRESSIONS=$ROOT_DIR/tests/fuzz

reliability_packages() {
    ensure_packages "${RELIABILITY_PACKAGES[@]}"
}

# A finding stops the program at once and fails it; fontconfig's own leak of
# its parsed configuration is not ours.
sanitizer_environment() {
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$RELIABILITY_SUPPRESSIONS/lsan-suppressions.txt:print_suppressions=0}
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
}

# Lean: tests and fuzz targets only, no benchmarks, -O1 with line tables.
# When start_sanitized_build began it in the background, waits for it.
build_sanitized() {
    if [ "${RELIABILITY_SANITIZED_BUILT:-}" = "$SANITIZE_DIR" ]; then
        return 0
    fi
    if [ -n "${RELIABILITY_SANITIZED_PID:-}" ]; then
        say "Waiting for the sanitized build in ${SANITIZE_DIR#"$ROOT_DIR"/}/ (in the background since the first build)"
        # Nothing else runs now: back to the usual priority where that is
        # allowed (as root), so that other work on the machine does not
        # starve it.
        renice -n 0 -g "$RELIABILITY_SANITIZED_PID" >/dev/null 2>&1 || true
        { echo 0 >"/proc/$RELIABILITY_SANITIZED_PID/autogroup"; } 2>/dev/null || true
        local status=0
        wait "$RELIABILITY_SANITIZED_PID" || status=$?
        RELIABILITY_SANITIZED_PID=""
        if [ "$status" -ne 0 ]; then
            cat "$SANITIZE_DIR/build.log"
            say "The sanitized build failed"
            return 1
        fi
        tail -n 1 "$SANITIZE_DIR/build.log"
        RELIABILITY_SANITIZED_BUILT=$SANITIZE_DIR
        return 0
    fi
    configure_and_build "$SANITIZE_DIR" \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
        "-DCMAKE_CXX_FLAGS=-O1 -g1 -fsanitize=fuzzer-no-link -fno-sanitize-coverage=trace-cmp" \
        -DHANDSTACK_SANITIZE=ON -DHANDSTACK_FUZZ=ON -DHANDSTACK_BENCH=OFF || return 1
    RELIABILITY_SANITIZED_BUILT=$SANITIZE_DIR
}

# start_sanitized_build: the sanitized build begins in the background at the
# lowest priority (output in build-sanitize/build.log), so that it takes only
# the processor time the normal build and its tests leave: the window tests
# mostly wait on the window. build_sanitized waits for it;
# stop_sanitized_build ends it (test.sh does, whatever way it exits).
start_sanitized_build() {
    reliability_packages || return 1
    mkdir -p "$SANITIZE_DIR"
    # A session of its own: its compilers are ended with it as one group. Where
    # the kernel groups each session's processes (sched_autogroup), the nice
    # value counts only inside the group, so the group's own is lowered too.
    setsid --wait nice -n 19 env JOBS="$JOBS" SANITIZE_DIR="$SANITIZE_DIR" bash -c \
        '{ echo 19 >/proc/self/autogroup; } 2>/dev/null
         source "$1/scripts/setup.sh" && source "$1/scripts/reliability.sh" && build_sanitized' _ "$ROOT_DIR" \
        >"$SANITIZE_DIR/build.log" 2>&1 </dev/null &
    RELIABILITY_SANITIZED_PID=$!
    say "The sanitized build runs in the background, at the lowest priority (${SANITIZE_DIR#"$ROOT_DIR"/}/build.log)"
}

stop_sanitized_build() {
    [ -n "${RELIABILITY_SANITIZED_PID:-}" ] || return 0
    kill -- "-$RELIABILITY_SANITIZED_PID" 2>/dev/null || kill "$RELIABILITY_SANITIZED_PID" 2>/dev/null || true
    wait "$RELIABILITY_SANITIZED_PID" 2>/dev/null || true
    RELIABILITY_SANITIZED_PID=""
}

# reliability_program DIR NAME: the path of a program built in DIR.
reliability_program() {
    local found
    found=$(find "$1" -name "$2" -type f -perm -u+x -not -path '*/CMakeFiles/*' 2>/dev/null | head -n1)
    [ -n "$found" ] || { say "No $2 in ${1#"$ROOT_DIR"/}/: build it first" >&2; return 1; }
    printf '%s\n' "$found"
}

# The whole test suite, built with -fsanitize=address,undefined
# -fno-sanitize-recover=all. The window tests stay with the normal build.
sanitizer_tests() {
    reliability_packages || return 1
    build_sanitized || return 1
    say "Running the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    (
        sanitizer_environment
        ctest --test-dir "$SANITIZE_DIR" --output-on-failure -j"$JOBS" -LE window
    )
}

# fuzz_one TARGET SEEDS MAX_LEN: runs one fuzz target for FUZZ_SECONDS on its corpus
# (kept in the build folder between runs, seeded from the tree).
fuzz_one() {
    local target=$1 seeds=$2 maxLen=$3 program corpus findings log
    program=$(reliability_program "$SANITIZE_DIR" "$target") || return 1
    corpus="$SANITIZE_DIR/fuzz-corpus/$target"
    findings="$SANITIZE_DIR/fuzz-findings"
    log="$SANITIZE_DIR/$target.log"
    mkdir -p "$corpus" "$findings"
    # Absolute paths: the targets run the game in a directory of their own.
    (
        sanitizer_environment
        "$program" -max_total_time="$FUZZ_SECONDS" -timeout=20 -rss_limit_mb=4096 -max_len="$maxLen" \
            -print_final_stats=1 -artifact_prefix="$findings/$target-" "$corpus" "$seeds"
    ) >"$log" 2>&1
}

# The three fuzz targets side by side, about FUZZ_SECONDS each. A finding is kept
# in the build folder; copy it to tests/fuzz/regressions/ (game-*.bin or
# hof-*.bin) so that the normal build replays it from then on.
fuzz_runs() {
    reliability_packages || return 1
    build_sanitized || return 1
    say "Fuzzing the Hall of Fame loader, the whole game, the replay reader and the server's requests for ${FUZZ_SECONDS}s each"
    # A Hall of Fame input is at most a 405-byte file and its plan; game
    # inputs of 512 bytes play up to 256 events, several whole games.
    fuzz_one fuzz_halloffame "$ROOT_DIR/tests/fuzz/corpus/halloffame" 1024 &
    local hof=$!
    fuzz_one fuzz_game "$ROOT_DIR/tests/fuzz/corpus/game" 512 &
    local game=$!
    # The server's requests: a path, a query and a body up to a replay's size.
    fuzz_one fuzz_server "$ROOT_DIR/tests/fuzz/corpus/server" 4096 &
    local srv=$!
    # A replay: up to a few kilobytes, a game of some minutes.
    fuzz_one fuzz_replay "$ROOT_DIR/tests/fuzz/corpus/replay" 8192 &
    local rep=$!
    local failed=0 target pid
    for target in fuzz_halloffame:$hof fuzz_game:$game fuzz_server:$srv fuzz_replay:$rep; do
        pid=${target#*:}
        target=${target%%:*}
        if wait "$pid"; then
            say "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$SANITIZE_DIR/$target.log" | tail -n1), no finding"
        else
            failed=1
            say "$target FOUND A FAULT:"
            grep -E 'FAULT|ERROR|SUMMARY|Test unit written|^ +#[0-9]+ ' "$SANITIZE_DIR/$target.log" | head -n 40 || true
            say "Input kept in ${SANITIZE_DIR#"$ROOT_DIR"/}/fuzz-findings/; copy it to tests/fuzz/regressions/ as a regression test"
        fi
    done
    return "$failed"
}

# The automatic player's games in the normal build: SOAK_GAMES games over the
# ten start levels, the rules checked throughout, the table of outcomes shown.
soak_run() {
    local soak
    soak=$(reliability_program "$BUILD_DIR" handstack_soak) || return 1
    say "Soak: $SOAK_GAMES automatic games"
    "$soak" --games "$SOAK_GAMES"
}

# Scripted headless games under valgrind memcheck: no error, nothing lost at
# exit (what the program still holds at exit, such as the font caches, is
# reachable and allowed).
valgrind_run() {
    ensure_packages valgrind || return 1
    local soak replays
    soak=$(reliability_program "$BUILD_DIR" handstack_soak) || return 1
    replays=$(reliability_program "$BUILD_DIR" reliability_tests) || return 1
    local memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect,possible
                    --errors-for-leak-kinds=definite,indirect,possible
                    --suppressions="$RELIABILITY_SUPPRESSIONS/valgrind.supp")
    say "valgrind memcheck: three automatic games"
    "${memcheck[@]}" "$soak" --games 3 >/dev/null || { say "valgrind found errors or leaks in the soak games"; return 1; }
    say "valgrind memcheck: the kept fuzz inputs (whole games, menus, boxes, Hall of Fame files)"
    (cd "$BUILD_DIR" && "${memcheck[@]}" "$replays" --gtest_brief=1) || { say "valgrind found errors or leaks in the replays"; return 1; }
    say "valgrind: no error, nothing lost"
}
