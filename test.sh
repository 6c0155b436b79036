#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless (window tests
# under their own Xvfb). Exits non-zero when anything fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

# No sound card under test: the beep goes to SDL's silent driver.
export SDL_AUDIODRIVER=dummy

install_packages() {
    say "Checking the packages needed to build and test"
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
}

build() {
    configure_and_build "$BUILD_DIR"
}

run_tests() {
    say "Running the tests (ctest, $JOBS at a time)"
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS"
}

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# in build-asan. Off unless HANDSTACK_SANITIZE_TESTS=1 (it doubles the time).
run_sanitized_tests() {
    local dir="$ROOT_DIR/build-asan"
    configure_and_build "$dir" -DHANDSTACK_SANITIZE=ON -DHANDSTACK_BENCH=OFF
    say "Running the tests under the sanitizers"
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$ROOT_DIR/scripts/lsan.supp" \
        ctest --test-dir "$dir" --output-on-failure -j"$JOBS"
}

# Each step stops the script when it fails.
install_packages
build
run_tests
if [ "${HANDSTACK_SANITIZE_TESTS:-0}" = 1 ]; then
    run_sanitized_tests
fi
say "All tests passed"
