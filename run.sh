#!/usr/bin/env bash
# Installs what is missing, builds, and starts Handstack in a window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

say "Checking the packages needed to build"
ensure_packages "${BUILD_PACKAGES[@]}"
configure_and_build "$BUILD_DIR"

if [ -x "$BUILD_DIR/handstack" ]; then
    say "Starting Handstack"
    exec "$BUILD_DIR/handstack" "$@"
fi
say "The game is not built yet (no build/handstack); starting the platform demo instead"
exec "$BUILD_DIR/platform/demo/handstack_demo" "$@"
