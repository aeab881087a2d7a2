#!/bin/sh
# End-to-end check of the installed game: install into scratch prefixes; the launcher's rules with a
# stand-in program (where the game directory goes, which edition each locale and override gives, what
# switching editions keeps and re-points); then play through the launcher in a real window under Xvfb,
# the English edition first (its intro compared with one drawn from the English text file, both start
# pages, one drag, Escape), then upgrade and carry on at level 7 in Polish.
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
# Every link of a game directory's media/ (and of its directories of links) leads into the prefix $1,
# to the edition $2's own file where it has one; "own" names the files that must be no links.
links_point_into() {
    for link in "${3:-$GAMEDIR}"/media/* "${3:-$GAMEDIR}"/media/grafika/*; do
        [ -L "$link" ] || continue
        case ${link##*/} in data.txt | settings.ini | *.new) continue ;; esac
        case $(readlink "$link") in "$1"/share/plexaro/media/*) ;; *) fail "$link points to $(readlink "$link")" ;; esac
        [ -e "$link" ] || fail "$link is dangling"
        name=${link#"${3:-$GAMEDIR}"/media/}
        if [ "$2" = en ] && [ -e "$1/share/plexaro/media/en/$name" ]; then
            want=$1/share/plexaro/media/en/$name
        else
            want=$1/share/plexaro/media/$name
        fi
        [ "$(readlink "$link")" = "$want" ] || fail "in the $2 edition $link points to $(readlink "$link"), not $want"
    done
    for name in tekst.txt labels.txt verdana.ttf verdanab.ttf ogg grafika/plx_abc.png grafika/plx_tlo.png grafika/plx_wstep.png; do
        [ -L "${3:-$GAMEDIR}/media/$name" ] || fail "media/$name is not linked"
    done
    [ -d "${3:-$GAMEDIR}/media/grafika" ] && [ ! -L "${3:-$GAMEDIR}/media/grafika" ] || fail "media/grafika is no directory of links"
    [ ! -e "${3:-$GAMEDIR}/media/en" ] || fail "the English edition's directory itself is linked"
}
# The launcher, with the locale variables and PLEXARO_LANGUAGE cleared and then set as given.
clean_env() { env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -u PLEXARO_LANGUAGE "$@"; }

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
printf '#!/bin/sh\npwd >"%s"\nreadlink media/tekst.txt >"%s"\nreadlink media/labels.txt >"%s"\nprintf "%%s\\n" "$@" >"%s"\nexit 7\n' \
    "$WORK/stub.pwd" "$WORK/stub.text" "$WORK/stub.labels" "$WORK/stub.args" >"$STUB/libexec/plexaro/plexaro"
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
    [ -d "$2/media/grafika" ] && [ -L "$2/media/grafika/plx_abc.png" ] && [ -e "$2/media/grafika/plx_abc.png" ] ||
        fail "no media linked in $2"
done
[ "$(cat "$WORK/own/plexaro/media/tekst.txt")" = "my own texts" ] || fail "the player's own tekst.txt was replaced"
rm -rf "$HOME/.local"

# 3a. The edition, one row each: what the launcher must choose (or refuse), the environment it runs in
#     (beyond DISPLAY, with every locale variable cleared first), and its arguments after a "--".
EDITION_TABLE='
pl  LANGUAGE=pl
pl  LANGUAGE=pl_PL:en LANG=en_US.UTF-8
en  LANGUAGE=en:pl LANG=pl_PL.UTF-8
en  LANGUAGE=de:pl LANG=pl_PL.UTF-8
pl  LC_ALL=pl_PL.UTF-8 LANG=en_GB.UTF-8
en  LC_ALL=C LANG=pl_PL.UTF-8
en  LC_ALL=C.UTF-8 LC_MESSAGES=pl_PL.UTF-8
pl  LC_MESSAGES=pl_PL.UTF-8 LANG=en_US.UTF-8
en  LC_MESSAGES=en_US.UTF-8 LANG=pl_PL.UTF-8
pl  LANG=pl_PL.UTF-8
pl  LANG=pl_PL.ISO-8859-2
pl  LANG=pl
pl  LANG=pl_PL@euro
en  LANG=de_DE.UTF-8
en  LANG=plt_MG.UTF-8
en  LANG=C
en  LANG=POSIX
en
en  LANGUAGE= LC_ALL= LANG=
pl  LANG=en_US.UTF-8 PLEXARO_LANGUAGE=pl
en  LANGUAGE=pl PLEXARO_LANGUAGE=en
en  LANG=pl_PL.UTF-8 -- --language en
pl  LANG=en_US.UTF-8 -- --language=pl
pl  PLEXARO_LANGUAGE=en -- --language pl
en  LANG=pl_PL.UTF-8 PLEXARO_LANGUAGE=pl -- --language=en
no  -- --language xx
no  -- --language=EN
no  -- --language
no  -- --language=
no  PLEXARO_LANGUAGE=english
no  LANG=en_US.UTF-8 PLEXARO_LANGUAGE=de
'
TABLE_HOME="$WORK/table"
echo "$EDITION_TABLE" | while read -r want rest; do
    [ -n "$want" ] || continue
    vars="" args=""
    case " $rest " in
        *" -- "*) vars=${rest%%--*} args=${rest#*--} ;;
        *) vars=$rest ;;
    esac
    rm -rf "$TABLE_HOME" "$WORK/stub.pwd" "$WORK/stub.text" "$WORK/stub.labels"
    # shellcheck disable=SC2086 # the row's words are meant to split
    clean_env XDG_DATA_HOME="$TABLE_HOME" DISPLAY=:0 $vars "$STUB/bin/plexaro" $args >"$WORK/table.out" 2>&1
    STATUS=$?
    row="[$want $rest]"
    if [ "$want" = no ]; then
        [ "$STATUS" = 2 ] || fail "$row: the launcher exited with $STATUS, not 2: $(cat "$WORK/table.out")"
        grep -q "pl or en" "$WORK/table.out" || fail "$row: the refusal does not name the editions: $(cat "$WORK/table.out")"
        [ ! -e "$WORK/stub.pwd" ] && [ ! -e "$TABLE_HOME" ] || fail "$row: refused, yet the game directory was prepared"
        continue
    fi
    [ "$STATUS" = 7 ] || fail "$row: the launcher exited with $STATUS: $(cat "$WORK/table.out")"
    case $want in
        en) expected="$STUB/share/plexaro/media/en" ;;
        pl) expected="$STUB/share/plexaro/media" ;;
    esac
    [ "$(cat "$WORK/stub.text")" = "$expected/tekst.txt" ] || fail "$row: media/tekst.txt leads to $(cat "$WORK/stub.text")"
    [ "$(cat "$WORK/stub.labels")" = "$expected/labels.txt" ] || fail "$row: media/labels.txt leads to $(cat "$WORK/stub.labels")"
    links_point_into "$STUB" "$want" "$TABLE_HOME/plexaro"
done || exit 1
# What the launcher does not take goes on to the game, spaces and all.
clean_env XDG_DATA_HOME="$TABLE_HOME" DISPLAY=:0 "$STUB/bin/plexaro" one --language en "two words" >/dev/null 2>&1
[ "$(cat "$WORK/stub.args")" = "$(printf 'one\ntwo words')" ] || fail "the game got the arguments $(cat "$WORK/stub.args")"
clean_env "$STUB/bin/plexaro" --help >"$WORK/help.out" 2>&1 && grep -q -- "--language pl|en" "$WORK/help.out" ||
    fail "--help said: $(cat "$WORK/help.out")"

# 3b. Switching editions in a game directory of an earlier version, whose links lead into a second
#     installation that still works (media/grafika linked whole, as 1.5 did): the links are re-pointed
#     at this installation and its edition, dangling links go, and the player's progress, settings and
#     the temporary files they are saved through stay as they are, a link among them even dangling.
SECOND="$WORK/second-prefix"
cp -a "$STUB" "$SECOND"
SWITCH="$WORK/switch/plexaro"
mkdir -p "$SWITCH/media"
for name in grafika ogg tekst.txt verdana.ttf verdanab.ttf; do ln -s "$SECOND/share/plexaro/media/$name" "$SWITCH/media/$name"; done
printf '861 3\n' >"$SWITCH/media/data.txt"
printf '[game]\nspeed=4\n' >"$SWITCH/media/settings.ini"
printf 'half a save\n' >"$SWITCH/media/settings.ini.new"
ln -s "$WORK/nowhere/data.txt.new" "$SWITCH/media/data.txt.new"
ln -s "$WORK/nowhere/gone.ogg" "$SWITCH/media/gone.ogg"
player_files() {
    for name in data.txt settings.ini settings.ini.new data.txt.new; do
        printf '%s %s %s\n' "$name" "$(readlink "$SWITCH/media/$name")" "$(cat "$SWITCH/media/$name" 2>/dev/null)"
    done
}
KEPT=$(player_files)
for edition in en pl en; do
    clean_env XDG_DATA_HOME="$WORK/switch" DISPLAY=:0 "$STUB/bin/plexaro" --language $edition >"$WORK/switch.out" 2>&1
    STATUS=$?
    [ "$STATUS" = 7 ] || fail "switching to $edition: the launcher exited with $STATUS: $(cat "$WORK/switch.out")"
    links_point_into "$STUB" $edition "$SWITCH"
    [ "$(player_files)" = "$KEPT" ] || fail "switching to $edition changed the player's files: $(player_files)"
    [ ! -L "$SWITCH/media/gone.ogg" ] || fail "a dangling link survived"
    # The next round: a link of the grafika directory dangles.
    ln -s "$WORK/nowhere/gone.png" "$SWITCH/media/grafika/gone.png"
done
[ "$(LC_ALL=C ls "$SWITCH/media" | tr '\n' ' ')" = "FONTS-LICENSE.txt data.txt data.txt.new grafika labels.txt ogg settings.ini settings.ini.new tekst.txt verdana.ttf verdanab.ttf " ] ||
    fail "the game directory holds $(ls "$SWITCH/media")"
rm -rf "$STUB" "$SECOND" "$WORK/switch" "$TABLE_HOME"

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
# The counter's label on the play screen is the one of the edition's play background ($2: its directory
# under the installed media, "" or "/en"), and not the other's.
COUNTER_LABEL="164x30+8+165"
counter_label_of() {
    other=/en
    [ "$2" = /en ] && other=""
    [ "$(differ "$1" "$COUNTER_LABEL" "$MEDIA$2/grafika/plx_tlo.png" "$COUNTER_LABEL")" = 0 ] &&
        [ "$(differ "$1" "$COUNTER_LABEL" "$MEDIA$other/grafika/plx_tlo.png" "$COUNTER_LABEL")" -gt 100 ]
}

# Starts the launcher of a prefix (with the environment and arguments after the first two) and clicks
# OK whenever a start page waits for it, until the play screen holds still. Leaves the intro, as it
# waits for its OK, in installed_<name>_intro.png and the play screen in installed_<name>.png.
start_and_play() {
    MEDIA="$1/share/plexaro/media"
    PREFIX=$1
    NAME=$2
    shift 2
    clean_env "$@" "$PREFIX/bin/plexaro" >"$WORK/$NAME.log" 2>&1 &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name "Plexaro" | head -n1)
    [ -n "$WINDOW" ] || fail "no window appeared: $(cat "$WORK/$NAME.log")"
    CLICKS=0
    for i in $(seq 1 150); do
        xdotool mousemove 1010 750
        shot still_a
        # Longer than any rest of the game's own (the scramble's longest is 1 s).
        sleep 1.5
        shot still_b
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on a start page: $(cat "$WORK/$NAME.log")"
        [ "$(differ still_a 1024x768+0+0 "$SHOTS/installed_still_b.png" 1024x768+0+0)" = 0 ] || continue
        if showing still_b "$OK_BUTTON" "$OK_PLACE"; then
            [ "$CLICKS" = 0 ] && cp "$SHOTS/installed_still_b.png" "$SHOTS/installed_${NAME}_intro.png"
            # A short press, as a player clicks.
            xdotool mousemove 400 560 mousedown 1 sleep 0.015 mouseup 1
            CLICKS=$((CLICKS + 1))
        elif playing still_b; then
            cp "$SHOTS/installed_still_b.png" "$SHOTS/installed_$NAME.png"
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

# 4. First start, in English as PLEXARO_LANGUAGE asks with a Polish locale: the game directory is made,
#    the intro shows the English text, both pages are clicked through, a row is dragged.
start_and_play "$OLD" first_play LANG=pl_PL.UTF-8 PLEXARO_LANGUAGE=en
shows_level first_play 1 || fail "the first start did not open level 1"
counter_label_of first_play /en || fail "the play screen does not carry the English counter label"
# The intro's lines as the media generator composes them from the installed English text file (and,
# to tell the two apart, from the Polish one), against the waiting intro on the screen. The game types
# each line out in slices, which draws its letters a little bolder than one drawing does, so the two
# are compared as ink (the bright letters on the dark panel): no ink of either may lie more than one
# pixel away from the other's.
(cd "$OLD/share/plexaro" && "$BUILD/tools/art/plexaro-artgen" --preview "$WORK/preview" >"$WORK/preview.log" 2>&1) ||
    fail "no intro could be drawn from the installed media: $(cat "$WORK/preview.log")"
INTRO_LINES="560x250+245+195"
ink() { convert "$1" -crop "$INTRO_LINES" +repage -colorspace gray -threshold 50% "$2"; }
# Ink pixels of the first mask farther than one pixel from any of the second's.
stray_ink() {
    convert "$1" \( "$2" -morphology Dilate Square:1 -negate \) -compose Darken -composite -format '%[fx:int(mean*w*h)]' info:
}
ink "$SHOTS/installed_first_play_intro.png" "$WORK/intro_screen.png"
for edition in en pl; do
    ink "$WORK/preview/$edition/intro.png" "$WORK/intro_$edition.png"
    eval "SCREEN_$edition=\$(stray_ink '$WORK/intro_screen.png' '$WORK/intro_$edition.png')"
    eval "DRAWN_$edition=\$(stray_ink '$WORK/intro_$edition.png' '$WORK/intro_screen.png')"
done
[ "$SCREEN_en" -le 20 ] && [ "$DRAWN_en" -le 20 ] && [ "$SCREEN_pl" -ge 1000 ] && [ "$DRAWN_pl" -ge 1000 ] ||
    fail "the intro does not show the English text: stray ink $SCREEN_en on screen and $DRAWN_en drawn against the English lines, $SCREEN_pl and $DRAWN_pl against the Polish"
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
links_point_into "$OLD" en
[ "$(tree_state "$OLD")" = "$BEFORE" ] || fail "the game wrote into the installed tree"

# 5. An upgrade that moves the installation, with progress at level 7, a settings file and a link to a
#    file the new version no longer has, played in Polish as the locale says: the links follow to the
#    Polish edition, the stale one goes, the progress and the settings stay and level 7 is played.
rm -rf "$OLD"
install_into "$NEW"
BEFORE=$(tree_state "$NEW")
printf '861 3\n' >"$GAMEDIR/media/data.txt"
printf '[game]\nspeed=3\n' >"$GAMEDIR/media/settings.ini"
ln -s "$OLD/share/plexaro/media/ogg/gone.ogg" "$GAMEDIR/media/gone.ogg"
start_and_play "$NEW" level7_play LANGUAGE=pl:en LANG=pl_PL.UTF-8
shows_level level7_play 7 || fail "the progress file at level 7 did not open level 7"
counter_label_of level7_play "" || fail "the play screen does not carry the Polish counter label"
# The goal's label, drawn by the game from the edition's labels.txt: "Goal" in English, "Wzór" in Polish.
GOAL_LABEL="90x40+330+60"
[ "$(differ level7_play "$GOAL_LABEL" "$SHOTS/installed_first_play.png" "$GOAL_LABEL")" -gt 50 ] ||
    fail "the goal's label is the same in the English and the Polish edition"
press_escape level7_play

[ "$(cat "$GAMEDIR/media/data.txt")" = "861 3" ] || fail "data.txt changed to '$(cat "$GAMEDIR/media/data.txt")'"
[ "$(cat "$GAMEDIR/media/settings.ini")" = "$(printf '[game]\nspeed=3')" ] || fail "settings.ini changed"
[ ! -L "$GAMEDIR/media/gone.ogg" ] || fail "the stale link survived the upgrade"
links_point_into "$NEW" pl
[ "$(tree_state "$NEW")" = "$BEFORE" ] || fail "the game wrote into the installed tree"
[ "$(ls "$GAMEDIR")" = "$(printf 'ekran.png\nmedia')" ] || fail "the game directory holds $(ls "$GAMEDIR")"

kill "$XVFB_PID" 2>/dev/null
rm -rf "$WORK"
echo "installed game test passed (screenshots in $SHOTS)"
