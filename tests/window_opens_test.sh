#!/bin/sh
# The window opens every time: 50 launches in a row, each on a freshly started Xvfb right after the
# previous one was stopped, each started the moment the server answers its first client (which is
# when an X server that has just lost that client resets). Each launch opens its window and is closed
# with Ctrl+Q.
# Usage: window_opens_test.sh <plexaro binary> [launches, default 50]
set -u
GAME=$(realpath "$1")
LAUNCHES=${2:-50}
REPO=$(pwd)
. "$(dirname "$0")/xvfb.sh"
scratch_dir opens

fail() {
    echo "window opens test FAILED: $*"
    [ -f "$WORK/game.log" ] && sed 's/^/  game: /' "$WORK/game.log"
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    exit 1
}


WAITED=0
for n in $(seq 1 "$LAUNCHES"); do
    start_xvfb
    (cd "$WORK" && exec "$GAME") >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    # Asked again and again rather than with --sync: xdotool itself may meet the server's reset.
    WINDOW=""
    for i in $(seq 1 200); do
        WINDOW=$(xdotool search --name "^Plexaro" 2>/dev/null | head -n1)
        [ -n "$WINDOW" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "launch $n: the game stopped without a window"
        sleep 0.1
    done
    [ -n "$WINDOW" ] || fail "launch $n: no window after 20 s"
    grep -q "waiting for the display" "$WORK/game.log" && WAITED=$((WAITED + 1))
    # Keys go to the window under the pointer: there is no window manager to give it the focus. A key
    # sent before the window is shown is lost, so Ctrl+Q is sent again each second.
    for i in $(seq 1 100); do
        [ $((i % 20)) = 1 ] && xdotool mousemove 512 384 key ctrl+q 2>/dev/null
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "launch $n: Ctrl+Q did not end the game"
    wait "$GAME_PID" || fail "launch $n: exit status $?"
    GAME_PID=""
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null
done
rm -rf "$WORK"
echo "window opens test passed: $LAUNCHES windows opened ($WAITED waited for the display)"
