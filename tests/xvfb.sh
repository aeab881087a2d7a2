# Sourced by every script that plays the game in a scratch directory or starts Xvfb: the window tests
# and the pace benchmark. Each needs a fail function.

# A new scratch directory /tmp/plexaro-<name>-XXXXXX, in WORK.
scratch_work() {
    WORK=$(mktemp -d "/tmp/plexaro-$1-XXXXXX")
}

# WORK/media: a link to every file of the repository's media/ (the first argument is the repository),
# without the player's progress and settings, so the game's saves never touch the repository.
scratch_media() {
    mkdir "$WORK/media"
    for f in "$1"/media/*; do
        case $(basename "$f") in data.txt | settings.ini) ;; *) ln -s "$f" "$WORK/media/" ;; esac
    done
}

# Both of the above, for the repository REPO.
scratch_dir() {
    scratch_work "$1"
    scratch_media "$REPO"
}

# Starts Xvfb on a free display number, told by Xvfb itself, and exports DISPLAY; sets XVFB_PID.
# XVFB_SCREEN sets the screen size (default 1024x768). May be called again after the last one stopped.
start_xvfb() {
    rm -f "$WORK/displayfd"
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

# Holds the primary button down (over OK, where the caller put the pointer) until play has begun: the
# picture holds still for 1.5 s, which the fade, the typing, the reveals and the scramble never do (the
# scramble's longest rest is 1 s). Uses the caller's shot and differ; fails when play never begins.
hold_ok_until_play() {
    xdotool mousedown 1
    playing=""
    for i in $(seq 1 90); do
        shot poll_a
        sleep 1.5
        shot poll_b
        if [ "$(differ poll_a 1024x768+0+0 poll_b 1024x768+0+0)" = 0 ]; then playing=yes; break; fi
    done
    xdotool mouseup 1
    [ -n "$playing" ] || fail "play never began"
}

# After Escape: the game GAME_PID ends within 5 s with status 0; fails otherwise.
expect_exit_after_escape() {
    for i in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "Escape did not end the game"
    wait "$GAME_PID"
    STATUS=$?
    GAME_PID=""
    [ "$STATUS" = 0 ] || fail "exit status $STATUS"
}
