#!/usr/bin/env bash
# A short run of the close loop (bench/window/close_loop.sh): forty closes of
# the real game window, four at a time, polite ones at random moments and a few
# destructions from outside; every one must end the game with exit code 0.
# Argument: the build folder. CLOSE_LOOP_CLOSES sets the number (40).
set -euo pipefail
BUILD=${1:?usage: close_loop_test.sh BUILD_DIR}
exec bash "$(dirname "${BASH_SOURCE[0]}")/../../bench/window/close_loop.sh" "$BUILD" "${CLOSE_LOOP_CLOSES:-40}" 4
