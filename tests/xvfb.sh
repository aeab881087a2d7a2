# Sourced by the window tests. scratch_dir makes the scratch working directory WORK, whose media/ links
# the repository's files (REPO) but not the player's progress and settings. start_xvfb starts Xvfb on a
# free display number, told by Xvfb itself, and exports DISPLAY. It needs WORK and a fail function;
# sets XVFB_PID. XVFB_SCREEN sets the screen size (default 1024x768).
scratch_dir() {
    WORK=$(mktemp -d "/tmp/plexaro-$1-XXXXXX")
    mkdir "$WORK/media"
    for f in "$REPO"/media/*; do
        case $(basename "$f") in data.txt | settings.ini) ;; *) ln -s "$f" "$WORK/media/" ;; esac
    done
}

start_xvfb() {
    exec 3>"$WORK/displayfd"
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for i in $(seq 1 100); do [ -s "$WORK/displayfd" ] && break; sleep 0.1; done
    DISPLAY=":$(head -n1 "$WORK/displayfd")"
    export DISPLAY
    # A loaded machine can take a moment between the number and the first connection.
    for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    fail "Xvfb did not start"
}
