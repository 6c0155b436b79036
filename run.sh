#!/usr/bin/env bash
# Installs what is missing, builds, and starts Handstack in a window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

say "Checking the packages needed to build"
ensure_packages "${BUILD_PACKAGES[@]}"
configure_and_build "$BUILD_DIR"

say "Starting Handstack"
exec "$BUILD_DIR/handstack" "$@"
