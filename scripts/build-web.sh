#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ (index.html, the .js and
# .wasm, the icon, the offline worker): the native tools first (the resource
# compiler, the glyph table's renderer), then the wasm build from their output.
# Usage: scripts/build-web.sh   (BUILD_DIR: the native build, build/ by default;
# WEB_DIR: where the wasm build and the site go, build-web/ by default)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

WEB_DIR=${WEB_DIR:-$ROOT_DIR/build-web}
SITE_DIR=$WEB_DIR/site
GENERATED=$WEB_DIR/generated
WEB_SOURCE=$ROOT_DIR/platform/backends/web

ensure_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
if ! command -v emcmake >/dev/null 2>&1; then
    say "emscripten is not installed (no emcmake on PATH): the browser build cannot be made"
    exit 1
fi
# Debian's emcc runs its JavaScript tools with the system's Node and modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# RC_TOOL and GLYPH_TABLE name the resource compiler and the glyph table of a
# native build made beforehand (the tests pass them); else they are built here.
if [ -z "${RC_TOOL:-}" ] || [ -z "${GLYPH_TABLE:-}" ]; then
    say "Building the native tools in ${BUILD_DIR#"$ROOT_DIR"/}/"
    mkdir -p "$BUILD_DIR"
    cmake -S "$ROOT_DIR" -B "$BUILD_DIR" >"$BUILD_DIR/configure.log" 2>&1 || { cat "$BUILD_DIR/configure.log"; exit 1; }
    # The platform library's build renders the glyph table the desktop program draws with.
    cmake --build "$BUILD_DIR" -j"$JOBS" --target handstack_rc platform
    RC_TOOL=$BUILD_DIR/resources/handstack_rc
    GLYPH_TABLE=$(find "$BUILD_DIR/platform" -name GlyphTable.cpp | head -n 1)
fi
mkdir -p "$GENERATED"
"$RC_TOOL" "$ROOT_DIR/resources/handstack.rc" "$GENERATED/HandstackResources.cpp.new"
cp "$GLYPH_TABLE" "$GENERATED/GlyphTable.cpp.new"
# Unchanged output keeps its time stamp, so the wasm build does not redo it.
for made in HandstackResources.cpp GlyphTable.cpp; do
    if cmp -s "$GENERATED/$made.new" "$GENERATED/$made"; then rm "$GENERATED/$made.new"; else mv "$GENERATED/$made.new" "$GENERATED/$made"; fi
done

say "Building the wasm module in ${WEB_DIR#"$ROOT_DIR"/}/wasm/ (emscripten)"
# A folder configured when the page was a project of its own is made afresh.
if [ -f "$WEB_DIR/wasm/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$ROOT_DIR" "$WEB_DIR/wasm/CMakeCache.txt"; then
    rm -rf "$WEB_DIR/wasm"
fi
emcmake cmake -S "$ROOT_DIR" -B "$WEB_DIR/wasm" -DCMAKE_BUILD_TYPE=Release \
    -DHANDSTACK_RESOURCES_CPP="$GENERATED/HandstackResources.cpp" \
    -DHANDSTACK_GLYPH_TABLE="$GENERATED/GlyphTable.cpp" \
    "$@" >"$WEB_DIR/configure.log" 2>&1 || { cat "$WEB_DIR/configure.log"; exit 1; }
cmake --build "$WEB_DIR/wasm" -j"$JOBS"

mkdir -p "$SITE_DIR"
cp "$WEB_DIR/wasm/handstack.js" "$WEB_DIR/wasm/handstack.wasm" "$SITE_DIR/"
cp "$WEB_SOURCE/page/index.html" "$WEB_SOURCE/page/offline.js" "$SITE_DIR/"
cp "$ROOT_DIR/resources/pictures/icon.png" "$SITE_DIR/icon.png"
say "The page is in ${SITE_DIR#"$ROOT_DIR"/}/ (serve it, e.g. python3 -m http.server -d ${SITE_DIR#"$ROOT_DIR"/})"
