#!/bin/sh
# The still intro page, typed out and waiting for OK, is repainted whenever the desktop asks, though the
# game sends nothing while nothing changes: under Xvfb and Openbox, the window covered by another that then moves away,
# minimised and restored, resized and put back, switched to fullscreen and back; each time the window
# must show exactly the picture it showed before.
# Usage: window_repaint_test.sh <plexaro binary> <screenshot dir>
set -u
GAME=$(realpath "$1")
mkdir -p "$2"
SHOTS=$(realpath "$2")
REPO=$(pwd)
. "$(dirname "$0")/xvfb.sh"
scratch_dir repaint

stop_all() {
    for pid in ${COVER_PID:-} ${GAME_PID:-} ${WM_PID:-} ${XVFB_PID:-}; do kill "$pid" 2>/dev/null; done
    COVER_PID="" GAME_PID="" WM_PID="" XVFB_PID=""
}
fail() {
    echo "window repaint test FAILED: $*"
    [ -f "$WORK/game.log" ] && sed 's/^/  game: /' "$WORK/game.log"
    stop_all
    exit 1
}

XVFB_SCREEN=1280x1024 start_xvfb
for try in 1 2; do
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    for i in $(seq 1 150); do wmctrl -m >/dev/null 2>&1 && xprop -root _NET_WORKAREA | grep -q = && break 2; sleep 0.1; done
    kill "$WM_PID" 2>/dev/null
done
wmctrl -m >/dev/null 2>&1 || fail "Openbox did not start: $(cat "$WORK/openbox.log")"

(cd "$WORK" && exec "$GAME") >"$WORK/game.log" 2>&1 &
GAME_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --name "^Plexaro  v1" | head -n1)
[ -n "$WINDOW" ] || fail "no window appeared"
sleep 0.5

# The window's inside on the screen, as GEOMETRY (WxH+X+Y) for cropping screenshots.
where() {
    eval "$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {print "AX=" $NF} /Absolute upper-left Y/ {print "AY=" $NF}
        /Width:/ {print "WIDTH=" $NF} /Height:/ {print "HEIGHT=" $NF}')"
    GEOMETRY="${WIDTH}x${HEIGHT}+${AX}+${AY}"
}
shot() { where; import -window root -crop "$GEOMETRY" +repage "$SHOTS/repaint_$1.png" 2>/dev/null; }
differ() { compare -metric AE "$SHOTS/repaint_$1.png" "$SHOTS/repaint_$2.png" null: 2>&1 | cut -d' ' -f1; }
# The picture holds still for a second (the intro typed out; the typing never pauses that long).
still() {
    for i in $(seq 1 60); do
        shot still_a
        sleep 1
        shot still_b
        [ "$(differ still_a still_b)" = 0 ] && return 0
    done
    return 1
}
# After each request the window shows exactly the picture from before, within five seconds: on a loaded
# machine the desktop's request and the game's answer can take longer than the half second that is
# usually enough, but a part never repainted still fails.
same_as_before() {
    for i in $(seq 1 10); do
        sleep 0.5
        shot "$1"
        [ "$(differ before "$1")" = 0 ] && break
    done
    [ "$(differ before "$1")" = 0 ] || fail "$1: the window differs from its picture before in $(differ before "$1") pixels"
    echo "$1: repainted as before"
}

# The pointer rests outside the window, so nothing in the picture follows it.
xdotool mousemove 1270 1010
still || fail "the intro page did not hold still"
shot before
[ "$(convert "$SHOTS/repaint_before.png" -format %k info:)" -gt 200 ] || fail "the intro page is not showing"

# Covered by another window, which then moves away.
xmessage -geometry 700x500+$((AX + 100))+$((AY + 100)) -buttons "" "covering the game" &
COVER_PID=$!
COVER=$(timeout 10 xdotool search --sync --classname xmessage | head -n1)
[ -n "$COVER" ] || fail "the covering window did not appear"
sleep 0.5
shot covered
[ "$(differ before covered)" != 0 ] || fail "the covering window did not cover the game"
xdotool windowmove "$COVER" 1200 950
same_as_before uncovered
kill "$COVER_PID"
COVER_PID=""

# Minimised and restored.
xdotool windowminimize "$WINDOW"
sleep 1
wmctrl -i -a "$WINDOW"
same_as_before restored

# Resized, then back to its size.
xdotool windowsize "$WINDOW" 800 600
sleep 1
shot smaller
[ "$(convert "$SHOTS/repaint_smaller.png" -format %k info:)" -gt 200 ] || fail "the smaller window shows no picture"
xdotool windowsize "$WINDOW" 1024 768
same_as_before resized_back

# Fullscreen and back.
xdotool key --window "$WINDOW" F11
sleep 1.5
shot fullscreen
[ "$(convert "$SHOTS/repaint_fullscreen.png" -format %k info:)" -gt 200 ] || fail "fullscreen shows no picture"
xdotool key --window "$WINDOW" F11
same_as_before fullscreen_back

xdotool key --window "$WINDOW" Escape
for i in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
stop_all
rm -rf "$WORK"
echo "window repaint test passed"
