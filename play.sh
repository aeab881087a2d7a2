#!/bin/sh
# Builds Plexaro (installing what is missing) and plays it in the edition of your locale, or the one
# asked for: ./play.sh [--language pl|en] (or PLEXARO_LANGUAGE=pl|en). It plays in the game directory
# build/play, whose media/ links to the repository's media/ the way the installed launcher links the
# installed media (packaging/gamedir.sh is their one set of rules): switching editions keeps the
# progress and the settings there.
set -e
cd "$(dirname "$0")"
. packaging/gamedir.sh
language=""
case ${1:-} in
    --language) language=${2:-}; [ -n "$language" ] || { plexaro_say "--language needs pl or en."; exit 2; } ;;
    --language=*) language=${1#--language=}; [ -n "$language" ] || { plexaro_say "--language needs pl or en."; exit 2; } ;;
    "") ;;
    *) echo "usage: ./play.sh [--language pl|en]" >&2; exit 2 ;;
esac
edition=$(plexaro_choose_edition "$language") || exit 2
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target plexaro
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MSG'
Plexaro needs a graphical display, and this session has none (DISPLAY is not set).
  - On a desktop: run ./play.sh from a terminal inside the desktop session.
  - Over SSH: connect with "ssh -X" (or -Y) so the window opens on your screen.
  - Headless, just to see it run: xvfb-run -s "-screen 0 1024x768x24" ./play.sh
MSG
    exit 1
fi
mkdir -p build/play/media
plexaro_link_media "$PWD/media" "$edition" "$PWD/build/play/media"
echo "play.sh: the $edition edition, in build/play" >&2
cd build/play
exec ../plexaro
