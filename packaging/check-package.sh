#!/bin/sh
# Checks a built plexaro .deb: control fields, run-time dependencies, the exact file list (the launcher
# in /usr/games, both editions of the media, copyright and changelog), and the desktop entry, metainfo
# and man page it ships, validated offline. lintian runs beside it in test.sh.
# Usage: packaging/check-package.sh <plexaro .deb>
set -u
DEB=$1
REPO=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d /tmp/plexaro-deb-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
APP_ID=invalid.plexaro.Plexaro

fail() {
    echo "package check FAILED: $*"
    exit 1
}

dpkg-deb --info "$DEB" >"$WORK/info" 2>&1 || fail "$DEB is not a Debian package: $(cat "$WORK/info")"
[ "$(dpkg-deb -f "$DEB" Package)" = plexaro ] || fail "package name $(dpkg-deb -f "$DEB" Package)"
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "section $(dpkg-deb -f "$DEB" Section)"

# Depends: every Allegro 5.2 library the game links, and otherwise only the C and C++ run-time
# libraries under them and Xlib (the game asks the X server for the work area itself); never a
# development package.
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
NAMES=$(echo "$DEPENDS" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | sort -u)
for needed in liballegro5.2 liballegro-image5.2 liballegro-ttf5.2 liballegro-audio5.2 liballegro-acodec5.2; do
    echo "$NAMES" | grep -qx "$needed" || fail "Depends lacks $needed: $DEPENDS"
done
for name in $NAMES; do
    case $name in
        liballegro5.2 | liballegro-*5.2 | libc6 | libgcc-s1 | libstdc++6 | libx11-6) ;;
        *) fail "Depends names $name, which is no run-time library of the game: $DEPENDS" ;;
    esac
done

# apt would install it here with what is already known: the dependencies exist under those names.
apt-get install --simulate "$(realpath "$DEB")" >"$WORK/apt.log" 2>&1 || fail "apt cannot install it: $(cat "$WORK/apt.log")"
grep -q '^Inst plexaro ' "$WORK/apt.log" || fail "apt would not install it: $(cat "$WORK/apt.log")"

# The files: the launcher, the program, the desktop files, the copyright and changelog, and the media
# the game reads in both editions, nothing else (no progress, settings or temporary file).
dpkg-deb -c "$DEB" >"$WORK/listing"
awk '$1 !~ /^d/ { print $6 }' "$WORK/listing" | sort >"$WORK/files"
{
    printf '%s\n' ./usr/games/plexaro ./usr/libexec/plexaro/plexaro ./usr/share/man/man6/plexaro.6.gz \
        "./usr/share/applications/$APP_ID.desktop" "./usr/share/metainfo/$APP_ID.metainfo.xml" \
        ./usr/share/doc/plexaro/copyright ./usr/share/doc/plexaro/changelog.gz
    for size in 48 128 256; do echo "./usr/share/icons/hicolor/${size}x$size/apps/plexaro.png"; done
    (cd "$REPO/media" && find . -type f ! -name 'data.txt*' ! -name 'settings.ini*' ! -name '*.new' |
        sed 's|^\.|./usr/share/plexaro/media|')
} | sort >"$WORK/expected"
diff -u "$WORK/expected" "$WORK/files" >"$WORK/files.diff" || fail "file list differs from the expected one:
$(cat "$WORK/files.diff")"
grep -q '^-rwxr-xr-x root/root .* \./usr/games/plexaro$' "$WORK/listing" || fail "the launcher is not an executable owned by root"
for file in en/tekst.txt en/labels.txt en/grafika/plx_abc.png en/grafika/plx_tlo.png; do
    grep -q " \./usr/share/plexaro/media/$file\$" "$WORK/listing" || fail "the English edition lacks $file"
done
grep -q " \./usr/share/plexaro/media/labels.txt\$" "$WORK/listing" || fail "the Polish edition lacks labels.txt"
grep -q '^-rwxr-xr-x root/root .* \./usr/libexec/plexaro/plexaro$' "$WORK/listing" || fail "the program is not an executable owned by root"

# What it ships is valid: desktop entry, metainfo, man page; the packed launcher finds /usr.
dpkg-deb -x "$DEB" "$WORK/root"
desktop-file-validate "$WORK/root/usr/share/applications/$APP_ID.desktop" >"$WORK/desktop.log" 2>&1 ||
    fail "desktop entry: $(cat "$WORK/desktop.log")"
[ -z "$(cat "$WORK/desktop.log")" ] || fail "desktop entry: $(cat "$WORK/desktop.log")"
grep -qx 'Exec=plexaro' "$WORK/root/usr/share/applications/$APP_ID.desktop" || fail "the desktop entry does not start plexaro"
grep -qx 'Categories=Game;LogicGame;' "$WORK/root/usr/share/applications/$APP_ID.desktop" || fail "desktop categories"
appstreamcli validate --no-net "$WORK/root/usr/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/metainfo.log" 2>&1 ||
    fail "metainfo: $(cat "$WORK/metainfo.log")"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$WORK/root/usr/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo does not name the desktop entry"
zcat "$WORK/root/usr/share/man/man6/plexaro.6.gz" | groff -man -Tutf8 -ww -z >"$WORK/man.log" 2>&1
[ -z "$(cat "$WORK/man.log")" ] || fail "man page: $(cat "$WORK/man.log")"
grep -q '"$here/../libexec/plexaro/plexaro"' "$WORK/root/usr/games/plexaro" &&
    grep -q '"$here/../share/plexaro/media"' "$WORK/root/usr/games/plexaro" || fail "the launcher does not look for /usr/libexec and /usr/share"
grep -q '^plexaro_link_media() {' "$WORK/root/usr/games/plexaro" || fail "the launcher lacks the game-directory rules of gamedir.sh"
sh -n "$WORK/root/usr/games/plexaro" || fail "the launcher is no valid sh script"
# The copyright file is machine-readable and names the game's licence and the fonts'.
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$WORK/root/usr/share/doc/plexaro/copyright" &&
    grep -qx 'License: Expat' "$WORK/root/usr/share/doc/plexaro/copyright" &&
    grep -qx 'License: bitstream-vera' "$WORK/root/usr/share/doc/plexaro/copyright" || fail "the copyright file lacks its format or a licence"
zcat "$WORK/root/usr/share/doc/plexaro/changelog.gz" | head -n1 | grep -q "^plexaro ($(dpkg-deb -f "$DEB" Version)) " ||
    fail "the changelog does not begin with this version"
# Polish and English in the desktop entry and the metainfo.
for key in 'Name\[pl\]' 'Comment\[pl\]' 'Keywords' 'Keywords\[pl\]'; do
    grep -q "^$key=" "$WORK/root/usr/share/applications/$APP_ID.desktop" || fail "the desktop entry lacks $key"
done
grep -q '<p xml:lang="pl">' "$WORK/root/usr/share/metainfo/$APP_ID.metainfo.xml" &&
    grep -q 'screenshot-en.png</image>' "$WORK/root/usr/share/metainfo/$APP_ID.metainfo.xml" &&
    grep -q 'xml:lang="pl">https://.*screenshot-pl.png</image>' "$WORK/root/usr/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo lacks the Polish description or a screenshot of each edition"
echo "package check passed: $(basename "$DEB") depends on $DEPENDS"
