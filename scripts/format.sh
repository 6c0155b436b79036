#!/usr/bin/env bash
# Formats every C++ file git tracks with the style in .clang-format.
# scripts/format.sh --check changes nothing and fails when a file is not formatted.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
ensure_packages "${FORMAT_PACKAGES[@]}"

cd "$ROOT_DIR"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
    clang-format --style=file --dry-run -Werror "${files[@]}"
    say "All ${#files[@]} files are formatted"
else
    printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$JOBS" clang-format --style=file -i
    say "Formatted ${#files[@]} files"
fi
