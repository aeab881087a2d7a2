#!/bin/sh
# The pace benchmark in one command: builds what it needs, then runs the game's sequences in a real
# window under Xvfb (three present models) and a scripted run for memory, in a scratch directory.
# Usage: bench/pace.sh [--quick] [build directory, default build]
# --quick runs a few sequences once, only to see that the benchmark works (about a minute).
# --idle and --finale run only the idle play loop or the finale in the window (BENCH_WRAP="perf record -g"
# profiles them). --scaled runs only the scaled models, which the whole run ends with: fullscreen on a
# 1920 x 1080 screen (the picture at 1.40625, filtered) and a 2048 x 1536 window (2x) on a 2560 x 1600
# screen, each under the Openbox window manager.
set -e
QUICK=""
case "${1:-}" in --quick|--idle|--finale|--scaled) QUICK=$1; shift ;; esac
REPO=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$REPO/build}")
cmake --build "$BUILD" -j2 --target plexaro_pace_bench plexaro_memory_bench >/dev/null
. "$REPO/tests/xvfb.sh"
fail() {
    echo "pace benchmark: $*" >&2
    exit 1
}
scratch_work bench
trap 'kill "$XVFB_PID" ${WM_PID:-} 2>/dev/null || true; rm -rf "$WORK"' EXIT
scratch_media "$REPO"
# Warm the file cache, so start-up and the separate media load read the same way.
cat "$REPO"/media/grafika/* "$REPO"/media/*.ttf "$REPO"/media/ogg/* >/dev/null

# One scaled model: its own screen, Openbox, and the benchmark's scaled run.
scaled_model() {
    kill "$XVFB_PID" 2>/dev/null || true
    XVFB_SCREEN=$1 start_xvfb
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    for i in $(seq 1 150); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
    echo
    "$BUILD/bench/plexaro_pace_bench" "$(date +%s.%N)" --scaled "$2" 2>"$WORK/stderr" || { cat "$WORK/stderr" >&2; exit 1; }
    kill "$WM_PID" 2>/dev/null || true
}

start_xvfb

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
cd "$WORK"
if [ "$QUICK" != --scaled ]; then
    [ "$QUICK" = --idle ] || [ "$QUICK" = --finale ] || "$BUILD/bench/plexaro_memory_bench" $QUICK 2>/dev/null
    ${BENCH_WRAP:-} "$BUILD/bench/plexaro_pace_bench" "$(date +%s.%N)" $QUICK 2>"${BENCH_ERR:-$WORK/stderr}" || { cat "$WORK/stderr" >&2; exit 1; }
fi
if [ -z "$QUICK" ] || [ "$QUICK" = --scaled ]; then
    # The picture at its own size in the same setting first, to compare with.
    scaled_model 1280x1024 1024x768
    scaled_model 1920x1080 fullscreen
    scaled_model 2560x1600 2048x1536
fi
