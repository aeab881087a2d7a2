#!/bin/sh
# Plays the built game in a real window under Xvfb with xdotool: title, size, cursor, a row drag, Escape.
# Usage: real_window_test.sh <plexaro binary> <cursor_probe binary> <screenshot dir>
set -u
GAME=$(realpath "$1")
PROBE=$(realpath "$2")
mkdir -p "$3"
SHOTS=$(realpath "$3")
REPO=$(pwd)
mkdir -p "$SHOTS"
. "$(dirname "$0")/xvfb.sh"
scratch_dir window

fail() {
    echo "real window test FAILED: $*"
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    exit 1
}

start_xvfb

shot() { import -window root "$SHOTS/$1.png" 2>/dev/null; }
# Differing pixels between two crops (geometry WxH+X+Y each).
differ() { compare -metric AE "$SHOTS/$1.png[$2]" "$SHOTS/$3.png[$4]" null: 2>&1 | cut -d' ' -f1; }

(cd "$WORK" && exec "$GAME") >"$WORK/game.log" 2>&1 &
GAME_PID=$!

WINDOW=$(timeout 20 xdotool search --sync --name "Plexaro" | head -n1)
[ -n "$WINDOW" ] || fail "no window appeared: $(cat "$WORK/game.log")"
TITLE=$(xdotool getwindowname "$WINDOW")
[ "$TITLE" = "Plexaro  v1.5  (Allegro5) 1024x768" ] || fail "title is '$TITLE'"
GEOMETRY=$(xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p')
[ "$GEOMETRY" = "1024x768" ] || fail "window is $GEOMETRY"

# The custom cursor, hot spot at its top-left pixel, shows over the window.
xdotool mousemove 400 560
sleep 0.5
CURSOR=$("$PROBE")
CURSOR_SIZE=$(identify -format "%w %h" "$REPO/media/grafika/plx_strzalka.png")
set -- $CURSOR
[ "$1 $2" = "$CURSOR_SIZE" ] && [ "$3" = 0 ] && [ "$4" = 0 ] && [ "$5" -gt 20 ] ||
    fail "cursor is '$CURSOR', picture is $CURSOR_SIZE"

# One long press on OK ends the intro and both waits of the instructions page.
hold_ok_until_play
sleep 0.5
shot before_drag
COLOURS=$(convert "$SHOTS/before_drag.png" -format %k info:)
[ "$COLOURS" -gt 200 ] || fail "the play screen has only $COLOURS colours"

# Drag row 2 to the right: one shift by one cell.
xdotool mousemove 150 450
sleep 0.3
xdotool mousedown 1
sleep 0.3
for x in 155 160 165 170 175 180; do xdotool mousemove $x 452; sleep 0.05; done
sleep 0.3
xdotool mouseup 1
sleep 1.5
shot after_drag
MOVED=$(differ after_drag 800x100+160+400 before_drag 800x100+60+400)
WRAPPED=$(differ after_drag 100x100+60+400 before_drag 100x100+860+400)
ABOVE=$(differ after_drag 1024x400+0+0 before_drag 1024x400+0+0)
CHANGED=$(differ after_drag 900x100+60+400 before_drag 900x100+60+400)
[ "$MOVED" = 0 ] && [ "$WRAPPED" = 0 ] || fail "row 2 did not move by one cell ($MOVED, $WRAPPED differing pixels)"
[ "$CHANGED" != 0 ] || echo "note: row 2 looks the same after its shift (a row of one tile kind)"
[ "$ABOVE" -lt 4000 ] || fail "the drag changed $ABOVE pixels above the row"

# Escape ends the game with status 0 and leaves the capture file.
xdotool mousemove 700 150
sleep 0.2
xdotool keydown Escape
sleep 0.5
xdotool keyup Escape
expect_exit_after_escape
[ -f "$WORK/ekran.png" ] || fail "Escape removed ekran.png"
kill "$XVFB_PID" 2>/dev/null
rm -rf "$WORK"
echo "real window test passed (screenshots in $SHOTS)"
