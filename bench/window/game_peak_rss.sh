#!/usr/bin/env bash
# Peak resident memory and threads of the game after it has started, drawn,
# taken keys and sat idle a while; the shared measurement, run on
# build/handstack from a fresh directory. Usage: game_peak_rss.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BUILD=$(cd "${1:-$here/../../build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/handstack-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
HANDSTACK_ZOOM=1 bash "$here/peak_rss.sh" "$BUILD" "$BUILD/handstack" "Handstack 1.0"
