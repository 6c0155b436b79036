#!/usr/bin/env bash
# Installs what is missing, builds, and starts Handstack in a window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

say "Checking the packages needed to build"
ensure_packages "${BUILD_PACKAGES[@]}"
# Only the game: ./test.sh builds the tests and the benchmarks.
build_game "$BUILD_DIR"

say "Starting Handstack"
exec "$BUILD_DIR/handstack" "$@"
