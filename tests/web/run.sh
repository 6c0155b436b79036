#!/usr/bin/env bash
# The page in a real browser: builds the web site, plays the moments scripts on
# the headless backend for the screens the page must show, and runs the
# Playwright tests (page.test.mjs) against Debian's chromium, headless.
# Usage: run.sh WEB_REFERENCE OUTPUT_DIR   (RC_TOOL, GLYPH_TABLE: see build-web.sh)
set -euo pipefail
REFERENCE_TOOL=$1
OUT_DIR=$2
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$HERE/../../scripts/setup.sh"

# A missing tool fails the test, in one line: nothing passes untested.
if ! ensure_packages "${WEB_PACKAGES[@]}" >"$OUT_DIR/install.log" 2>&1 || ! command -v emcmake >/dev/null 2>&1; then
    echo "web_page_tests: FAILED: emscripten is not installed and could not be (apt-get install emscripten; see $OUT_DIR/install.log)"
    exit 1
fi
if ! ensure_web_test_tools >>"$OUT_DIR/install.log" 2>&1 || ! command -v chromium >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "web_page_tests: FAILED: chromium or npm is not installed and could not be (apt-get install chromium npm; see $OUT_DIR/install.log)"
    exit 1
fi

say "Building the page"
WEB_DIR=$OUT_DIR/web "$ROOT_DIR/scripts/build-web.sh" >"$OUT_DIR/build-web.log" 2>&1 || { cat "$OUT_DIR/build-web.log"; exit 1; }

say "Playing the moments scripts on the headless backend"
rm -rf "$OUT_DIR/reference" "$OUT_DIR/page"
for script in "$HERE"/*.moments; do
    name=$(basename "$script" .moments)
    mkdir -p "$OUT_DIR/reference/$name" "$OUT_DIR/page/$name"
    "$REFERENCE_TOOL" "$script" "$OUT_DIR/reference/$name"
done

# playwright-core from the lock file, installed beside the build, once.
NPM_DIR=$OUT_DIR/npm
if ! cmp -s "$HERE/package-lock.json" "$NPM_DIR/package-lock.json" || [ ! -d "$NPM_DIR/node_modules/playwright-core" ]; then
    say "Installing playwright-core (npm ci)"
    rm -rf "$NPM_DIR"
    mkdir -p "$NPM_DIR"
    cp "$HERE/package.json" "$HERE/package-lock.json" "$NPM_DIR/"
    if ! (cd "$NPM_DIR" && npm ci --no-audit --no-fund >"$OUT_DIR/npm.log" 2>&1); then
        echo "web_page_tests: FAILED: npm could not install playwright-core (see $OUT_DIR/npm.log)"
        exit 1
    fi
fi

say "Testing the page in chromium"
SITE_DIR=$OUT_DIR/web/site REFERENCE_DIR=$OUT_DIR/reference PAGE_DIR=$OUT_DIR/page MOMENTS_DIR=$HERE \
    HANDSTACK_GAME=${HANDSTACK_GAME:-} \
    NODE_MODULES=$NPM_DIR/node_modules CHROMIUM=$(command -v chromium) \
    node --test "$HERE/page.test.mjs"
