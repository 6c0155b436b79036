#!/usr/bin/env bash
# Measures the browser build (bench/web/measure.mjs) in headless chromium beside
# two floors (bench/web/floors/: an emscripten module putting one image, a plain
# canvas page doing the same), and what Asyncify costs: the same module built
# without it, which cannot wait and so runs only the benchmark's game without
# waits. Builds the page first.
# Usage: bench/web/measure.sh   (RUNS: fresh page loads to take the median of, 9)
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$HERE/../../scripts/setup.sh"
OUT_DIR=${OUT_DIR:-$ROOT_DIR/build-web/bench}
mkdir -p "$OUT_DIR"

ensure_web_test_tools
"$ROOT_DIR/scripts/build-web.sh" >"$OUT_DIR/build-web.log" 2>&1 || { cat "$OUT_DIR/build-web.log"; exit 1; }

NPM_DIR=$OUT_DIR/npm
if [ ! -d "$NPM_DIR/node_modules/playwright-core" ]; then
    mkdir -p "$NPM_DIR"
    cp "$ROOT_DIR/tests/web/package.json" "$ROOT_DIR/tests/web/package-lock.json" "$NPM_DIR/"
    (cd "$NPM_DIR" && npm ci --no-audit --no-fund >/dev/null)
fi

# The module without Asyncify, for its size and its speed without waits.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
GENERATED=$ROOT_DIR/build-web/generated
rm -rf "$OUT_DIR/no-asyncify"  # made afresh: the page was once a project of its own
emcmake cmake -S "$ROOT_DIR" -B "$OUT_DIR/no-asyncify" -DCMAKE_BUILD_TYPE=Release -DHANDSTACK_ASYNCIFY=OFF \
    -DHANDSTACK_RESOURCES_CPP="$GENERATED/HandstackResources.cpp" -DHANDSTACK_GLYPH_TABLE="$GENERATED/GlyphTable.cpp" >/dev/null
cmake --build "$OUT_DIR/no-asyncify" -j"$JOBS" >"$OUT_DIR/no-asyncify.log" 2>&1 || { cat "$OUT_DIR/no-asyncify.log"; exit 1; }
# The floors, each a site of its own.
FLOORS=$OUT_DIR/floors
mkdir -p "$FLOORS/emscripten" "$FLOORS/canvas"
em++ -std=c++20 -Oz -sENVIRONMENT=web "$HERE/floors/FloorEmscripten.cpp" -o "$FLOORS/emscripten/floor.js"
cp "$HERE/floors/emscripten.html" "$FLOORS/emscripten/index.html"
cp "$HERE/floors/canvas.html" "$FLOORS/canvas/index.html"
FLOOR_EMSCRIPTEN_DIR=$FLOORS/emscripten FLOOR_CANVAS_DIR=$FLOORS/canvas \
SITE_DIR=$ROOT_DIR/build-web/site NODE_MODULES=$NPM_DIR/node_modules CHROMIUM=$(command -v chromium) \
    NO_ASYNCIFY_DIR=$OUT_DIR/no-asyncify node "$HERE/measure.mjs"
echo "What Asyncify costs in size (bytes, raw / gzip -9):"
for file in handstack.wasm handstack.js; do
    with=$ROOT_DIR/build-web/site/$file
    without=$OUT_DIR/no-asyncify/$file
    printf '  %-16s with %8d / %7d   without %8d / %7d\n' "$file" \
        "$(stat -c %s "$with")" "$(gzip -9c "$with" | wc -c)" "$(stat -c %s "$without")" "$(gzip -9c "$without" | wc -c)"
done
