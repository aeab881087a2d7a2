#!/bin/sh
# End-to-end check of the installed game: install into scratch prefixes and play through the launcher
# in a real window under Xvfb (both start pages, one drag, Escape), then upgrade and carry on at level 7.
# Usage: install_test.sh <build dir> <screenshot dir>
set -u
BUILD=$(realpath "$1")
mkdir -p "$2"
SHOTS=$(realpath "$2")
WORK=$(mktemp -d /tmp/plexaro-install-XXXXXX)
OLD="$WORK/old-prefix"
NEW="$WORK/new-prefix"
export XDG_DATA_HOME="$WORK/data"
export HOME="$WORK/home"
GAMEDIR="$XDG_DATA_HOME/plexaro"
mkdir -p "$HOME"
unset XVFB_PID GAME_PID
. "$(dirname "$0")/xvfb.sh"

fail() {
    echo "installed game test FAILED: $*"
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    exit 1
}

install_into() {
    cmake --install "$BUILD" --prefix "$1" >"$WORK/install.log" 2>&1 || fail "install into $1: $(cat "$WORK/install.log")"
    [ -x "$1/bin/plexaro" ] || fail "no launcher in $1/bin"
    grep -E -e '-- (Installing|Up-to-date): ' "$WORK/install.log" | grep -v -e ": $1/" &&
        fail "installed outside the prefix $1"
}
# Every path, type, size, link target and content of an installed tree.
tree_state() {
    (cd "$1" && find . -printf '%p %y %s %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
links_point_into() {
    for link in "$GAMEDIR"/media/*; do
        [ -L "$link" ] || continue
        case $(readlink "$link") in "$1"/share/plexaro/media/*) ;; *) fail "$link points to $(readlink "$link")" ;; esac
        [ -e "$link" ] || fail "$link is dangling"
    done
}

# 1. Installed, nothing of it outside the prefix; without a display the launcher says so plainly
#    and leaves the home directory alone.
install_into "$OLD"
BEFORE=$(tree_state "$OLD")
env -u DISPLAY -u WAYLAND_DISPLAY "$OLD/bin/plexaro" >"$WORK/nodisplay.out" 2>&1
STATUS=$?
[ "$STATUS" = 1 ] || fail "without a display the launcher exited with $STATUS"
grep -q "no graphical display" "$WORK/nodisplay.out" || fail "without a display it said: $(cat "$WORK/nodisplay.out")"
[ ! -e "$XDG_DATA_HOME" ] || fail "without a display it still created $XDG_DATA_HOME"

# 2. A display that cannot be opened: the game's own refusal and exit status come through the launcher.
NOWHERE=":$(($$ % 4000 + 5000))"
while xdpyinfo -display "$NOWHERE" >/dev/null 2>&1; do NOWHERE=":$((${NOWHERE#:} + 1))"; done
DISPLAY=$NOWHERE timeout 60 "$OLD/libexec/plexaro/plexaro" >/dev/null 2>&1
DIRECT=$?
DISPLAY=$NOWHERE timeout 60 "$OLD/bin/plexaro" >"$WORK/baddisplay.out" 2>&1
STATUS=$?
[ "$DIRECT" != 0 ] && [ "$STATUS" = "$DIRECT" ] || fail "the game exited with $DIRECT, the launcher with $STATUS"
grep -q "Plexaro cannot start" "$WORK/baddisplay.out" || fail "the game's message was lost: $(cat "$WORK/baddisplay.out")"

# 3. The launcher's own rules, with a stand-in program that tells where it ran and exits with 7: where
#    the game directory goes, and that a file the player put in media/ stays theirs.
STUB="$WORK/stub-prefix"
cp -a "$OLD" "$STUB"
printf '#!/bin/sh\npwd >"%s"\nexit 7\n' "$WORK/stub.pwd" >"$STUB/libexec/plexaro/plexaro"
mkdir -p "$WORK/own/plexaro/media"
echo "my own texts" >"$WORK/own/plexaro/media/tekst.txt"
for place in "unset $HOME/.local/share/plexaro" "relative/dir $HOME/.local/share/plexaro" \
    "$WORK/own $WORK/own/plexaro"; do
    set -- $place
    rm -f "$WORK/stub.pwd"
    if [ "$1" = unset ]; then
        env -u XDG_DATA_HOME DISPLAY=:0 "$STUB/bin/plexaro" >"$WORK/stub.out" 2>&1
    else
        XDG_DATA_HOME=$1 DISPLAY=:0 "$STUB/bin/plexaro" >"$WORK/stub.out" 2>&1
    fi
    STATUS=$?
    [ "$STATUS" = 7 ] || fail "with XDG_DATA_HOME $1 the launcher exited with $STATUS: $(cat "$WORK/stub.out")"
    [ "$(cat "$WORK/stub.pwd")" = "$2" ] || fail "with XDG_DATA_HOME $1 the game ran in $(cat "$WORK/stub.pwd")"
    [ -L "$2/media/grafika" ] && [ -e "$2/media/grafika/plx_abc.png" ] || fail "no media linked in $2"
done
[ "$(cat "$WORK/own/plexaro/media/tekst.txt")" = "my own texts" ] || fail "the player's own tekst.txt was replaced"
rm -rf "$STUB" "$HOME/.local"

start_xvfb

shot() { import -window root "$SHOTS/installed_$1.png" 2>/dev/null; }
# Differing pixels between two crops (geometry WxH+X+Y each), allowing OpenGL's rounding.
differ() {
    compare -metric AE -fuzz 1% "$SHOTS/installed_$1.png[$2]" "$3[$4]" null: 2>&1 | cut -d' ' -f1
}
# Whether a sprite of the installed atlas (geometry in the atlas, then its place on screen) is on screen:
# its transparent parts show whatever is under them.
showing() {
    convert "$SHOTS/installed_$1.png" -crop "$3" +repage \( "$MEDIA/grafika/plx_abc.png" -crop "$2" +repage \
        -transparent "#ff00ff" \) -composite "$WORK/expected.png"
    [ "$(differ "$1" "$3" "$WORK/expected.png" "${3%%+*}+0+0")" = 0 ]
}
OK_BUTTON="116x35+990+320"
OK_PLACE="116x35+352+548"
# The play screen's background shows beside the board only once play has begun.
BESIDE_BOARD="40x480+10+210"
playing() { [ "$(differ "$1" "$BESIDE_BOARD" "$MEDIA/grafika/plx_tlo.png" "$BESIDE_BOARD")" = 0 ]; }

# Starts the launcher of a prefix and clicks OK whenever a start page waits for it, until the play
# screen holds still. Leaves the play screen in installed_<name>.png.
start_and_play() {
    MEDIA="$1/share/plexaro/media"
    "$1/bin/plexaro" >"$WORK/$2.log" 2>&1 &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name "Plexaro" | head -n1)
    [ -n "$WINDOW" ] || fail "no window appeared: $(cat "$WORK/$2.log")"
    CLICKS=0
    for i in $(seq 1 150); do
        xdotool mousemove 1010 750
        shot still_a
        # Longer than any rest of the game's own (the scramble's longest is 1 s).
        sleep 1.5
        shot still_b
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on a start page: $(cat "$WORK/$2.log")"
        [ "$(differ still_a 1024x768+0+0 "$SHOTS/installed_still_b.png" 1024x768+0+0)" = 0 ] || continue
        if showing still_b "$OK_BUTTON" "$OK_PLACE"; then
            # A short press, as a player clicks.
            xdotool mousemove 400 560 mousedown 1 sleep 0.015 mouseup 1
            CLICKS=$((CLICKS + 1))
        elif playing still_b; then
            cp "$SHOTS/installed_still_b.png" "$SHOTS/installed_$2.png"
            [ "$CLICKS" -ge 2 ] || fail "play began after $CLICKS clicks on OK"
            return
        fi
    done
    fail "play never began ($CLICKS clicks on OK)"
}

# The level the play screen shows: the current-level mark sits after the done marks.
LEVEL_MARK_CURRENT="21x21+380+170"
LEVEL_MARK_DONE="21x21+380+145"
shows_level() {
    showing "$1" "$LEVEL_MARK_CURRENT" "21x21+$((384 + 21 * $2 + 6 * (($2 - 1) / 5)))+148" || return 1
    [ "$2" = 1 ] || showing "$1" "$LEVEL_MARK_DONE" "21x21+$((405 + 21 * ($2 - 2) + 6 * (($2 - 2) / 5)))+148"
}

# Escape ends the game; the launcher passes its status on.
press_escape() {
    xdotool mousemove 700 150 sleep 0.2 keydown Escape sleep 0.5 keyup Escape
    for i in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "Escape did not end the game"
    wait "$GAME_PID"
    STATUS=$?
    GAME_PID=""
    [ "$STATUS" = 0 ] || fail "the launcher exited with $STATUS after Escape: $(cat "$WORK/$1.log")"
}

# 4. First start: the game directory is made, both pages are clicked through, a row is dragged.
start_and_play "$OLD" first_play
shows_level first_play 1 || fail "the first start did not open level 1"
xdotool mousemove 150 450 sleep 0.3 mousedown 1 sleep 0.3
for x in 155 160 165 170 175 180; do xdotool mousemove $x 452 sleep 0.05; done
xdotool sleep 0.3 mouseup 1
# The slide is over once the picture holds still for half a second.
for i in $(seq 1 40); do
    shot dragged
    sleep 0.5
    shot still_b
    [ "$(differ dragged 1024x768+0+0 "$SHOTS/installed_still_b.png" 1024x768+0+0)" = 0 ] && break
done
MOVED=$(differ dragged 800x100+160+400 "$SHOTS/installed_first_play.png" 800x100+60+400)
WRAPPED=$(differ dragged 100x100+60+400 "$SHOTS/installed_first_play.png" 100x100+860+400)
[ "$MOVED" = 0 ] && [ "$WRAPPED" = 0 ] || fail "the drag did not shift row 2 by one cell ($MOVED, $WRAPPED differing pixels)"
press_escape first_play

[ -d "$GAMEDIR/media" ] && [ ! -L "$GAMEDIR/media" ] || fail "$GAMEDIR/media is not a directory of its own"
[ -f "$GAMEDIR/ekran.png" ] || fail "no ekran.png in $GAMEDIR"
[ ! -e "$GAMEDIR/media/data.txt" ] || fail "data.txt written although no level was solved"
links_point_into "$OLD"
for name in grafika ogg tekst.txt verdana.ttf verdanab.ttf; do
    [ -L "$GAMEDIR/media/$name" ] || fail "media/$name is not linked"
done
[ "$(tree_state "$OLD")" = "$BEFORE" ] || fail "the game wrote into the installed tree"

# 5. An upgrade that moves the installation, with progress at level 7 and a link to a file the new
#    version no longer has: the links follow, the stale one goes, the progress stays and is played.
rm -rf "$OLD"
install_into "$NEW"
BEFORE=$(tree_state "$NEW")
printf '861 3\n' >"$GAMEDIR/media/data.txt"
ln -s "$OLD/share/plexaro/media/ogg/gone.ogg" "$GAMEDIR/media/gone.ogg"
start_and_play "$NEW" level7_play
shows_level level7_play 7 || fail "the progress file at level 7 did not open level 7"
press_escape level7_play

[ "$(cat "$GAMEDIR/media/data.txt")" = "861 3" ] || fail "data.txt changed to '$(cat "$GAMEDIR/media/data.txt")'"
[ ! -L "$GAMEDIR/media/gone.ogg" ] || fail "the stale link survived the upgrade"
links_point_into "$NEW"
[ "$(tree_state "$NEW")" = "$BEFORE" ] || fail "the game wrote into the installed tree"
[ "$(ls "$GAMEDIR")" = "$(printf 'ekran.png\nmedia')" ] || fail "the game directory holds $(ls "$GAMEDIR")"

kill "$XVFB_PID" 2>/dev/null
rm -rf "$WORK"
echo "installed game test passed (screenshots in $SHOTS)"
