#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds, and runs every
# test headless (window tests under their own Xvfb), then the reliability
# checks: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# short fuzz runs of the Hall of Fame loader and of the whole game, and games
# under valgrind memcheck.
# Exits non-zero when anything fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
source "$ROOT_DIR/scripts/reliability.sh"

# No sound card under test: the beep goes to SDL's silent driver.
export SDL_AUDIODRIVER=dummy

install_packages() {
    say "Checking the packages needed to build and test"
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${RELIABILITY_PACKAGES[@]}" "${FORMAT_PACKAGES[@]}"
    # Without them the rest still runs; the browser test then fails saying why.
    ensure_packages "${WEB_PACKAGES[@]}" && ensure_web_test_tools ||
        say "The browser build's tools (emscripten, chromium, npm) could not be installed: web_page_tests will fail"
}

build() {
    # Everything, also in a folder that ./run.sh configured for the game alone.
    configure_and_build "$BUILD_DIR" -DHANDSTACK_TESTS=ON -DHANDSTACK_BENCH=ON
}

run_tests() {
    say "Running the tests (ctest, $JOBS at a time)"
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS" | tee "$BUILD_DIR/ctest.log"
}

# Each step stops the script when it fails. HANDSTACK_QUICK_TESTS=1 runs the
# first build's tests only (for a quick look while developing).
install_packages
say "Checking the format of the sources"
"$ROOT_DIR/scripts/format.sh" --check
# The sanitized build alongside the first build and its tests, in the time
# they leave the processors; ended with the script, however it ends (a signal
# too: the build runs in a session of its own, which Ctrl-C does not reach).
if [ "${HANDSTACK_QUICK_TESTS:-0}" != 1 ]; then
    trap stop_sanitized_build EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    start_sanitized_build
fi
build
run_tests
if [ "${HANDSTACK_QUICK_TESTS:-0}" != 1 ]; then
    sanitizer_tests
    fuzz_runs
    valgrind_run
fi
say "All tests passed"
# CTest's own closing line of the main run, last, for whoever reads the end.
grep -E '^[0-9]+% tests passed' "$BUILD_DIR/ctest.log" | tail -n 1
