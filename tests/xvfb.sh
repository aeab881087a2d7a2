# Sourced by every script that plays the game in a scratch directory or starts Xvfb: the window tests
# and the pace benchmark. Each needs a fail function.

# A new scratch directory /tmp/plexaro-<name>-XXXXXX, in WORK.
scratch_work() {
    WORK=$(mktemp -d "/tmp/plexaro-$1-XXXXXX")
}

# WORK/media: a link to every file of the repository's media/ (the first argument is the repository),
# without the progress file, so the game's saves never touch the repository.
scratch_media() {
    mkdir "$WORK/media"
    for f in "$1"/media/*; do
        [ "$(basename "$f")" = data.txt ] || ln -s "$f" "$WORK/media/"
    done
}

# Starts Xvfb on a free display number, told by Xvfb itself, and exports DISPLAY; sets XVFB_PID.
start_xvfb() {
    exec 3>"$WORK/displayfd"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for i in $(seq 1 100); do [ -s "$WORK/displayfd" ] && break; sleep 0.1; done
    DISPLAY=":$(head -n1 "$WORK/displayfd")"
    export DISPLAY
    # A loaded machine can take a moment between the number and the first connection.
    for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    fail "Xvfb did not start"
}
