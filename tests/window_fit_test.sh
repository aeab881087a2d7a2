#!/bin/sh
# The built game in real windows on screens of several sizes, under Xvfb with the Openbox window manager:
# a 1366 x 768 laptop screen (the window fits, OK and a drag at their scaled places, the close control
# from play), a 3840 x 2160 screen (twice the size; the close control from the intro), fullscreen with
# F11 on 1920 x 1080 (bars, a drag, back with F11, Ctrl+Q), and a damaged and a read-only settings file.
# Usage: window_fit_test.sh <plexaro binary> <cursor_probe binary> <screenshot dir>
set -u
GAME=$(realpath "$1")
PROBE=$(realpath "$2")
mkdir -p "$3"
SHOTS=$(realpath "$3")
REPO=$(pwd)
. "$(dirname "$0")/xvfb.sh"
scratch_dir fit
chmod 755 "$WORK"
TITLE="Plexaro  v1.5  (Allegro5) 1024x768"
PLAYER=65534

stop_all() {
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    GAME_PID="" WM_PID="" XVFB_PID=""
}
fail() {
    echo "window fit test FAILED: $*"
    [ -f "$WORK/game.log" ] && sed 's/^/  game: /' "$WORK/game.log"
    stop_all
    exit 1
}


# A fresh X screen of the given size with Openbox managing it.
screen() {
    stop_all
    sleep 0.2
    XVFB_SCREEN=$1 start_xvfb
    for try in 1 2; do
        openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
        WM_PID=$!
        # Up once it manages windows and has told the work area, as on a desktop a player starts from.
        for i in $(seq 1 150); do
            wmctrl -m >/dev/null 2>&1 && xprop -root _NET_WORKAREA | grep -q = && return 0
            sleep 0.1
        done
        kill "$WM_PID" 2>/dev/null
    done
    fail "Openbox did not start on $1: $(cat "$WORK/openbox.log")"
}

# Starts the game (as the player when $1 is "player") and waits for its window; sets WINDOW.
launch() {
    if [ "${1:-}" = player ]; then
        (cd "$WORK" && exec setpriv --reuid=$PLAYER --regid=$PLAYER --clear-groups "$GAME") >"$WORK/game.log" 2>&1 &
    else
        (cd "$WORK" && exec "$GAME") >"$WORK/game.log" 2>&1 &
    fi
    GAME_PID=$!
    # The full title: the window is first named after the program, which a search ignores case for.
    WINDOW=$(timeout 20 xdotool search --sync --name "^Plexaro  v1" | head -n1)
    [ -n "$WINDOW" ] || fail "no window appeared"
    [ "$(xdotool getwindowname "$WINDOW")" = "$TITLE" ] || fail "title is '$(xdotool getwindowname "$WINDOW")'"
    sleep 0.5
    measure
}

# The window's inside on the root window (AX, AY, WIDTH, HEIGHT) and the picture's frame in it
# (FX, FY, FW, FH, on the root window): scaled by the smaller ratio, centred.
measure() {
    eval "$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {print "AX=" $NF} /Absolute upper-left Y/ {print "AY=" $NF}
        /Width:/ {print "WIDTH=" $NF} /Height:/ {print "HEIGHT=" $NF}')"
    if [ $((WIDTH * 768)) -le $((HEIGHT * 1024)) ]; then
        FW=$WIDTH FH=$(((WIDTH * 768 + 512) / 1024))
    else
        FH=$HEIGHT FW=$(((HEIGHT * 1024 + 384) / 768))
    fi
    FX=$((AX + (WIDTH - FW) / 2)) FY=$((AY + (HEIGHT - FH) / 2))
}

# The screen point over the middle of a picture pixel.
at() { echo $((FX + (2 * $1 + 1) * FW / 2048)) $((FY + (2 * $2 + 1) * FH / 1536)); }

shot() { import -window root "$SHOTS/fit_$1.png" 2>/dev/null; }
# The picture cut out of a screenshot and brought back to 1024 x 768, to compare in the game's pixels.
picture_of() { convert "$SHOTS/fit_$1.png" -crop "${FW}x${FH}+${FX}+${FY}" +repage -resize '1024x768!' "$SHOTS/fit_$1_picture.png"; }
# Root-mean-square difference (0 to 1) of two crops (WxH+X+Y) of two pictures.
rmse() {
    compare -metric RMSE "$SHOTS/fit_$1_picture.png[$2]" "$SHOTS/fit_$3_picture.png[$4]" null: 2>&1 |
        sed 's/.*(\(.*\)).*/\1/'
}
below() { awk "BEGIN { exit !($1 < $2) }"; }

# Holds the button on OK (at its scaled place) until play holds still for 1.5 s.
pass_start_pages() {
    xdotool mousemove $(at 400 560)
    sleep 0.3
    xdotool mousedown 1
    for i in $(seq 1 60); do
        shot poll_a
        sleep 1.5
        shot poll_b
        [ "$(compare -metric AE "$SHOTS/fit_poll_a.png" "$SHOTS/fit_poll_b.png" null: 2>&1 | cut -d' ' -f1)" = 0 ] && break
    done
    xdotool mouseup 1
    [ "$i" -lt 60 ] || fail "play never began"
    sleep 0.5
}

# Drags row 2 to the right by 20 picture pixels; checks in the game's pixels that it moved one cell
# and nothing above it changed. $1 names the screenshots.
drag_row_two() {
    shot "$1_before"
    picture_of "$1_before"
    xdotool mousemove $(at 150 450)
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    for x in 155 160 165 170 175 180; do xdotool mousemove $(at $x 452); sleep 0.05; done
    sleep 0.3
    xdotool mouseup 1
    sleep 1.5
    shot "$1_after"
    picture_of "$1_after"
    MOVED=$(rmse "$1_after" 800x100+160+400 "$1_before" 800x100+60+400)
    STILL=$(rmse "$1_after" 900x100+60+400 "$1_before" 900x100+60+400)
    ABOVE=$(rmse "$1_after" 1024x195+0+0 "$1_before" 1024x195+0+0)
    OTHERS=$(rmse "$1_after" 900x200+60+200 "$1_before" 900x200+60+200)
    echo "$1: row 2 against itself one cell on $MOVED, unmoved $STILL; above the board $ABOVE, rows 0 and 1 $OTHERS"
    below "$MOVED" 0.05 || fail "$1: row 2 did not move by one cell (difference $MOVED)"
    below "$ABOVE" 0.03 && below "$OTHERS" 0.03 || fail "$1: the drag changed more than row 2 ($ABOVE, $OTHERS)"
    below "$MOVED" "$STILL" || echo "note: row 2 looks the same after its shift (a row of one tile kind)"
}

# Ends the game with the close control (or the keys given) and checks it ends within half a second,
# with status 0, as the exit button ends it.
close_window() {
    start=$(date +%s%N)
    if [ $# -gt 0 ]; then xdotool key --clearmodifiers "$@"; else wmctrl -c "$TITLE"; fi
    while kill -0 "$GAME_PID" 2>/dev/null && [ $((($(date +%s%N) - start) / 1000000)) -lt 3000 ]; do sleep 0.01; done
    took=$((($(date +%s%N) - start) / 1000000))
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game was still running ${took} ms after ${*:-the close control}"
    wait "$GAME_PID"
    status=$?
    GAME_PID=""
    [ "$status" = 0 ] || fail "exit status $status after ${*:-the close control}"
    [ "$took" -le 500 ] || fail "${*:-the close control} took $took ms"
    [ ! -e "$WORK/ekran.png" ] || fail "ekran.png left behind: the exit button's cleaning up did not run"
    echo "${*:-the close control} ended the game in $took ms"
}

# 1366 x 768: the window and its frame fit the screen; OK and a drag at their scaled places.
screen 1366x768
printf '246 4\n' >"$WORK/media/data.txt"
launch
echo "1366 x 768: window ${WIDTH}x${HEIGHT} at ($AX, $AY)"
[ $((WIDTH * 3)) = $((HEIGHT * 4)) ] || fail "the window ${WIDTH}x${HEIGHT} is not 4:3"
[ "$AY" -ge 0 ] && [ $((AY + HEIGHT)) -le 768 ] && [ $((AX + WIDTH)) -le 1366 ] ||
    fail "the window ${WIDTH}x${HEIGHT} at ($AX, $AY) does not fit the screen"
[ "$HEIGHT" -lt 768 ] || fail "the window is ${HEIGHT} high: it cannot fit with its title bar"
pass_start_pages
shot laptop_play
COLOURS=$(convert "$SHOTS/fit_laptop_play.png" -format %k info:)
[ "$COLOURS" -gt 200 ] || fail "the play screen has only $COLOURS colours"
drag_row_two laptop
close_window
[ "$(cat "$WORK/media/data.txt")" = "246 4" ] || fail "the progress file changed to '$(cat "$WORK/media/data.txt")'"

# 3840 x 2160: the window starts at twice the picture's size, the cursor too; the close control from
# the intro.
screen 3840x2160
launch
echo "3840 x 2160: window ${WIDTH}x${HEIGHT}"
[ "${WIDTH}x${HEIGHT}" = 2048x1536 ] || fail "the window on 3840 x 2160 is ${WIDTH}x${HEIGHT}"
xdotool mousemove $(at 700 150)
sleep 1
shot big_intro
set -- $("$PROBE") $(identify -format "%w %h" "$REPO/media/grafika/plx_strzalka.png")
echo "cursor ${1}x${2}, hot spot ($3, $4), picture ${6}x${7}"
[ "$1 $2 $3 $4" = "$((2 * $6)) $((2 * $7)) 0 0" ] || fail "the cursor is ${1}x${2} at ($3, $4), not twice ${6}x${7}"
close_window

# 1920 x 1080: F11 gives fullscreen with bars and the picture centred; a drag works; F11 gives the
# window back; each choice is saved; Ctrl+Q ends the game.
screen 1920x1080
launch
WINDOWED="${WIDTH}x${HEIGHT}"
pass_start_pages
xdotool key F11
sleep 1.5
measure
echo "F11: ${WIDTH}x${HEIGHT} at ($AX, $AY), picture ${FW}x${FH} at ($FX, $FY)"
[ "${WIDTH}x${HEIGHT}+$AX+$AY" = "1920x1080+0+0" ] || fail "fullscreen is ${WIDTH}x${HEIGHT} at ($AX, $AY)"
grep -q '^fullscreen=true' "$WORK/media/settings.ini" || fail "fullscreen was not saved"
xdotool mousemove $(at 700 150)
sleep 0.5
shot full
# The cursor follows the picture's scale (1.40625) when the window changes size.
set -- $("$PROBE") $(identify -format "%w %h" "$REPO/media/grafika/plx_strzalka.png")
SCALED=$(((${6} * 1440 + 512) / 1024))
[ "$1 $2" = "$SCALED $SCALED" ] || fail "the fullscreen cursor is ${1}x${2}, not ${SCALED}x${SCALED}"
for bar in 240x1080+0+0 240x1080+1680+0; do
    [ "$(convert "$SHOTS/fit_full.png" -crop "$bar" +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ] ||
        fail "the bar $bar is not black"
done
[ "$(convert "$SHOTS/fit_full.png" -crop 1440x1080+240+0 +repage -format %k info:)" -gt 200 ] ||
    fail "the picture is not in the middle"
drag_row_two fullscreen
xdotool key F11
sleep 1.5
measure
[ "${WIDTH}x${HEIGHT}" = "$WINDOWED" ] || fail "F11 again gave ${WIDTH}x${HEIGHT}, not the window of $WINDOWED"
grep -q '^fullscreen=false' "$WORK/media/settings.ini" || fail "the window was not saved"
close_window ctrl+q

# A damaged settings file: the game starts as usual, and the next choice leaves a sound file.
screen 1366x768
head -c 3000 /dev/urandom >"$WORK/media/settings.ini"
launch
[ "$WIDTH" -lt 1366 ] || fail "a damaged settings file opened the game ${WIDTH} wide"
xdotool key alt+Return
sleep 1.5
measure
[ "${WIDTH}x${HEIGHT}" = 1366x768 ] || fail "Alt+Enter gave ${WIDTH}x${HEIGHT}"
grep -q '^fullscreen=true' "$WORK/media/settings.ini" || fail "the choice was not saved over the damaged file"
close_window ctrl+q

# A read-only settings file asking for fullscreen, played by an ordinary player: it opens fullscreen,
# F11 gives the window, and the file stays as it was.
printf '[window]\nfullscreen=true\n' >"$WORK/media/settings.ini"
chown -R $PLAYER:$PLAYER "$WORK/media" "$WORK"
chmod 444 "$WORK/media/settings.ini"
BEFORE=$(cat "$WORK/media/settings.ini")
launch player
[ "${WIDTH}x${HEIGHT}" = 1366x768 ] || fail "the read-only file's fullscreen gave ${WIDTH}x${HEIGHT}"
xdotool key F11
sleep 1.5
measure
[ "$WIDTH" -lt 1366 ] || fail "F11 did not give the window back"
[ "$(cat "$WORK/media/settings.ini")" = "$BEFORE" ] || fail "the read-only settings file changed"
close_window ctrl+q

stop_all
rm -rf "$WORK"
echo "window fit test passed (screenshots in $SHOTS)"
