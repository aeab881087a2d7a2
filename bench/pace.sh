#!/bin/sh
# The pace benchmark in one command: builds what it needs, then runs the game's sequences in a real
# window under Xvfb (three present models) and a scripted run for memory, in a scratch directory.
# Usage: bench/pace.sh [--quick] [build directory, default build]
# --quick runs a few sequences once, only to see that the benchmark works (about a minute).
# --idle and --finale run only the idle play loop or the finale in the window (BENCH_WRAP="perf record -g"
# profiles them).
set -e
QUICK=""
case "${1:-}" in --quick|--idle|--finale) QUICK=$1; shift ;; esac
REPO=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$REPO/build}")
cmake --build "$BUILD" -j2 --target plexaro_pace_bench plexaro_memory_bench >/dev/null
. "$REPO/tests/xvfb.sh"
fail() {
    echo "pace benchmark: $*" >&2
    exit 1
}
scratch_work bench
trap 'kill "$XVFB_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
scratch_media "$REPO"
# Warm the file cache, so start-up and the separate media load read the same way.
cat "$REPO"/media/grafika/* "$REPO"/media/*.ttf "$REPO"/media/ogg/* >/dev/null
start_xvfb

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
cd "$WORK"
[ "$QUICK" = --idle ] || [ "$QUICK" = --finale ] || "$BUILD/bench/plexaro_memory_bench" $QUICK 2>/dev/null
${BENCH_WRAP:-} "$BUILD/bench/plexaro_pace_bench" "$(date +%s.%N)" $QUICK 2>"${BENCH_ERR:-$WORK/stderr}" || { cat "$WORK/stderr" >&2; exit 1; }
