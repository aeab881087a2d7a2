#!/bin/sh
# Plays the built game's keys in a real window under Xvfb with xdotool: Shift+Right slides row 0 by one
# cell with the cell cursor shown on the screen, a pointer move over the board hides the cursor, U undoes.
# Usage: real_window_keys_test.sh <plexaro binary> <screenshot dir>
set -u
GAME=$(realpath "$1")
mkdir -p "$2"
SHOTS=$(realpath "$2")
REPO=$(pwd)

fail() {
    echo "real window keys test FAILED: $*"
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    exit 1
}

. "$(dirname "$0")/xvfb.sh"
scratch_dir keys
start_xvfb

shot() { import -window root "$SHOTS/keys_$1.png" 2>/dev/null; }
differ() { compare -metric AE "$SHOTS/keys_$1.png[$2]" "$SHOTS/keys_$3.png[$4]" null: 2>&1 | cut -d' ' -f1; }
pixel() { convert "$SHOTS/keys_$1.png" -crop "1x1+$2+$3" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:; }
# The game polls the keyboard once a frame: a key is held long enough for a few polls.
press() {
    for k in "$@"; do xdotool keydown "$k"; done
    sleep 0.15
    for k in "$@"; do xdotool keyup "$k"; done
}

(cd "$WORK" && exec "$GAME") >"$WORK/game.log" 2>&1 &
GAME_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --name "Plexaro" | head -n1)
[ -n "$WINDOW" ] || fail "no window appeared: $(cat "$WORK/game.log")"

# One long press on OK ends the start pages.
xdotool mousemove 400 560
hold_ok_until_play
xdotool mousemove 500 650
sleep 0.5
shot before

press shift Right
sleep 1.5
shot shifted
MOVED=$(differ shifted 800x100+160+200 before 800x100+60+200)
[ "$MOVED" = 0 ] || fail "Shift+Right did not slide row 0 by one cell ($MOVED differing pixels)"
BELOW=$(differ shifted 1024x468+0+300 before 1024x468+0+300)
[ "$BELOW" = 0 ] || fail "Shift+Right changed $BELOW pixels below row 0"
CURSOR=$(pixel shifted 110 206)
[ "$CURSOR" = "250,250,250" ] || fail "no cell cursor on the top-left cell (pixel $CURSOR)"

xdotool mousemove 520 660
sleep 0.5
shot hidden
WRAPPED=$(differ hidden 100x100+60+200 before 100x100+860+200)
[ "$WRAPPED" = 0 ] || fail "the cursor stayed after the pointer moved, or row 0 did not wrap ($WRAPPED differing pixels)"

press u
sleep 1.5
shot undone
BACK=$(differ undone 1024x768+0+0 before 1024x768+0+0)
[ "$BACK" = 0 ] || fail "U did not put row 0 back ($BACK differing pixels)"

press Escape
expect_exit_after_escape
kill "$XVFB_PID" 2>/dev/null
rm -rf "$WORK"
echo "real window keys test passed (screenshots in $SHOTS)"
