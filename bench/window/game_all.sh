#!/usr/bin/env bash
# Every window measurement of the game. Usage: game_all.sh [BUILD_DIR]
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
for bench in game_first_frame game_idle_cpu game_peak_rss; do
    bash "$here/$bench.sh" "$@" 2> >(grep -v '^\[' >&2)
done
