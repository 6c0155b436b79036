#!/usr/bin/env bash
# Runs every window benchmark. Arguments as for each: [BUILD_DIR] [PROGRAM TITLE].
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
for bench in first_frame idle_cpu peak_rss; do
    bash "$here/$bench.sh" "$@" 2> >(grep -v '^\[' >&2)
done
