# Shared by the window benchmarks: which program to measure, in a private Xvfb.
# Usage of every script: SCRIPT [BUILD_DIR] [PROGRAM TITLE]
# (default: the game of ./build, build/handstack, window "Handstack 1.0"; the
# platform demo: SCRIPT build build/platform/demo/handstack_demo "Handstack Demo").

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$BENCH_ROOT/tests/e2e/lib.sh"
BUILD=$(cd "${1:-$BENCH_ROOT/build}" && pwd)  # absolute: some scripts start the program elsewhere
PROGRAM=${2:-$BUILD/handstack}
TITLE=${3:-Handstack 1.0}
E2E_TOOLS_DIR="$BUILD/e2e-tools"
[ -x "$PROGRAM" ] || e2e_fail "no program at $PROGRAM (build first: ./test.sh or cmake --build build)"
PROGRAM=$(realpath "$PROGRAM")
export SDL_AUDIODRIVER=dummy
export HANDSTACK_ZOOM=${HANDSTACK_ZOOM:-1}
# The game writes its Hall of Fame file where it starts: a fresh folder.
cd "$E2E_TMP"
HZ=$(getconf CLK_TCK)

# CPU ticks (user + system) a process has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# A field of /proc/PID/status, number only (VmHWM in kB, Threads).
status_field() { awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status"; }
# Nanoseconds a process has run on a processor so far (the scheduler's own
# account, finer than the 10 ms of cpu_ticks).
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
ns_to_s() { awk -v n="$1" 'BEGIN {printf "%.3f", n / 1e9}'; }
ticks_to_s() { awk -v t="$1" -v hz="$HZ" 'BEGIN {printf "%.2f", t / hz}'; }
# Microseconds of the calendar clock, without starting a process.
now_us() { local t=$EPOCHREALTIME; printf '%s\n' "${t/./}"; }
report() { printf '%-28s %10s %-4s (goal: %s)\n' "$1" "$2" "$3" "$4"; }
