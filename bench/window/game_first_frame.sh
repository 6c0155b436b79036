#!/usr/bin/env bash
# Start of the game to its first frame on the display, over several runs; the
# shared measurement, run on build/handstack from a fresh directory (the game
# writes its Hall of Fame file there). Usage: game_first_frame.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BUILD=$(cd "${1:-$here/../../build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/handstack-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
HANDSTACK_ZOOM=1 bash "$here/first_frame.sh" "$BUILD" "$BUILD/handstack" "Handstack 1.0"
