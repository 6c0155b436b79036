# What ./run.sh and ./test.sh share: the Debian packages the project needs, and
# the steps that install them, configure and build. Sourced, not run.

# To build and run the program.
BUILD_PACKAGES=(
    cmake make g++ pkg-config
    libx11-dev libxext-dev  # the X11 window, its keys and mouse; MIT-SHM for its image
    libxrandr-dev        # the header of RandR (the primary monitor), loaded when the window opens
    libsdl2-dev          # the module for the beep, game pads and Wayland
    libfreetype-dev      # rendering the glyph table at build time (not linked into the program)
    libfontconfig-dev    # finding the table's fonts by face name at build time
    libpng-dev           # screenshots and images as PNG
    libspeechd-dev       # speech-dispatcher's client header (the library is loaded when the game speaks)
    fonts-liberation2    # Liberation Sans, metric-compatible with Arial: the glyph table's font
    # The shared Hall of Fame's server (server/)
    libcpp-httplib-dev   # its HTTP/1.1 server
    nlohmann-json3-dev   # its JSON
    libsqlite3-dev       # its embedded database
    libpq-dev            # PostgreSQL for a shared deployment
    libssl-dev           # HMAC-SHA256 of deal tickets, SHA-256 of replays, random keys
    libcurl4-openssl-dev # the game sending its scores to a server in the background
    # The Debian package as the README makes it (cpack -G DEB)
    dpkg-dev file        # dpkg-shlibdeps for its dependencies, and CPack's finding of executables
)
# Only for the tests and benchmarks.
TEST_PACKAGES=(
    libgtest-dev libbenchmark-dev
    xvfb xauth           # a display without a screen for the window tests
    xdotool              # finding the window, sending it keys
    openbox              # a real window manager for the window's frame and properties
    x11-apps x11-utils   # xwd, xwininfo
    x11-xserver-utils    # xrefresh: the whole screen exposed, as an uncovered window is
    imagemagick          # screenshots of the window (import) and their pixels (convert)
    libx11-dev           # the small X helper the window tests build (and the game)
    libxdamage-dev       # the start benchmark's watch for the first painted frame
    python3              # checks of files in the window tests
    postgresql           # a real PostgreSQL server for the server's tests and benchmarks
    # The Debian package's checks (tests/packaging/)
    lintian
    desktop-file-utils   # desktop-file-validate
    appstream            # appstreamcli validate
    man-db               # man --warnings on the manual page
    # The game on Wayland with no X server (tests/e2e/wayland_window_test.sh)
    cage                 # a wlroots kiosk compositor, run headless
    xwayland             # which cage starts (and ends without); the game is kept from it
    sway                 # a wlroots desktop, headless, that takes virtual keys and asks windows to close
    wtype                # keys through the virtual-keyboard protocol (sway's)
    libdecor-0-plugin-1-cairo  # the frame SDL draws for its window on Wayland (libdecor finds no plugin without it)
    grim                 # screenshots of a wlroots compositor's output
)
# Only for scripts/format.sh.
FORMAT_PACKAGES=(
    clang-format         # the style in .clang-format
    git                  # the list of the files it covers (git ls-files)
)
# To build the game for the browser (scripts/build-web.sh).
WEB_PACKAGES=(
    emscripten           # the C++ to WebAssembly compiler (emcc, emcmake)
    terser               # minifies the page's script, its top-level names too
)
# To test the page in a real browser (tests/web/): npm, unless a Node that
# carries its own is installed, is added by ensure_web_test_tools.
WEB_TEST_PACKAGES=(
    chromium             # the browser Playwright drives, headless
)
# Only for scripts/clean-root-test.sh: the minimal Debian 12 root it makes,
# and the clone of the tree it puts there.
CLEAN_ROOT_PACKAGES=(mmdebstrap git)
# Only for the README's screenshot of the window with its title bar
# (scripts/window-screenshot.sh): a real window manager under Xvfb.
SCREENSHOT_PACKAGES=(openbox)

ROOT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT_DIR/build}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

say() { printf '==> %s\n' "$*"; }

# Installs those of the given packages that are missing: as root, or through
# sudo; otherwise prints the apt-get line to run and fails.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "All ${#} needed packages are installed."
        return 0
    fi
    local line="apt-get install -y --no-install-recommends ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            say "Missing packages: ${missing[*]}"
            say "Run this as root, then run me again:"
            printf '    apt-get update && %s\n' "$line"
            return 1
        fi
    fi
    say "Installing missing packages: ${missing[*]}"
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq -o DPkg::Lock::Timeout=600 ||
        ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"; then
        say "Installing failed. As root, run:"
        printf '    apt-get update && %s\n' "$line"
        return 1
    fi
}

# configure_and_build DIR [CMAKE ARGS...]
configure_and_build() {
    local dir=$1
    shift
    say "Configuring in ${dir#"$ROOT_DIR"/}/ (cmake)"
    mkdir -p "$dir"
    cmake -S "$ROOT_DIR" -B "$dir" "$@" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; return 1; }
    say "Building with $JOBS jobs"
    cmake --build "$dir" -j"$JOBS"
}

# build_game DIR: builds the game's program alone, not the tests and the
# benchmarks. A DIR not configured yet is configured with those off; one that
# ./test.sh configured keeps its settings (its other targets are left as they are).
build_game() {
    local dir=$1 args=()
    [ -f "$dir/CMakeCache.txt" ] || args=(-DHANDSTACK_TESTS=OFF -DHANDSTACK_BENCH=OFF)
    say "Configuring in ${dir#"$ROOT_DIR"/}/ (cmake)"
    mkdir -p "$dir"
    cmake -S "$ROOT_DIR" -B "$dir" "${args[@]}" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; return 1; }
    if [ -x "$dir/handstack" ]; then
        say "Building the game with $JOBS jobs (only what changed: usually seconds)"
    else
        # About 90 processor-seconds of compiling shared among the jobs, and a part
        # (the resources) that runs alone.
        say "Building the game with $JOBS jobs (the first build: about $(( (90 + JOBS - 1) / JOBS + 10 )) s)"
    fi
    local started=$SECONDS
    cmake --build "$dir" -j"$JOBS" --target handstack
    say "Built in $((SECONDS - started)) s"
}

# The browser tests' tools: chromium, and npm (Debian's package, unless the
# installed Node already brings its own: the two would conflict).
ensure_web_test_tools() {
    ensure_packages "${WEB_TEST_PACKAGES[@]}" || return 1
    if ! command -v npm >/dev/null 2>&1; then
        ensure_packages npm || return 1
    fi
}
