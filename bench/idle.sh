#!/bin/sh
# The idle benchmark: what the game costs while the player thinks, beside two peers from Debian.
# Runs the built game in a real window under Xvfb, driven by xdotool: the intro and instructions pages
# waiting for OK, idle play, the key list and the level list open (each at 1024 x 768 and fullscreen on
# a 1920 x 1080 screen under Openbox), the pointer moving over the board, resident memory in play and
# over 25 level starts; then the animated screens and the scaled shifts in the pace benchmark's window;
# then GNOME Taquin and sgt-puzzles' sixteen (9 x 5) in the same kind of X server, installed from Debian
# where missing (the benchmark only). CPU is the process's own utime+stime from /proc (10 ms ticks),
# as a share of one core, the median of three spans with their range.
# Usage: bench/idle.sh [--quick | --peers] [build directory, default build]
# --quick: one short span of each, no peers, no scaled run and no 25 level starts (about three minutes).
# --peers: the peers alone; --shows: the animated screens and the scaled models alone.
set -e
QUICK="" PEERS="" SHOWS=""
case "${1:-}" in --quick) QUICK=$1; shift ;; --peers) PEERS=$1; shift ;; --shows) SHOWS=$1; shift ;; esac
REPO=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$REPO/build}")
cmake --build "$BUILD" -j2 --target plexaro plexaro_pace_bench >/dev/null
GAME=$BUILD/plexaro
. "$REPO/tests/xvfb.sh"
fail() {
    echo "idle benchmark: $*" >&2
    exit 1
}
scratch_work idle
stop_all() {
    for pid in ${GAME_PID:-} ${PEER_PID:-} ${WM_PID:-} ${XVFB_PID:-}; do kill "$pid" 2>/dev/null || true; done
    GAME_PID="" PEER_PID="" WM_PID="" XVFB_PID=""
}
trap 'stop_all; [ -n "${BUS_PID:-}" ] && kill "$BUS_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
scratch_media "$REPO"

if [ -n "$QUICK" ]; then SPAN=2 SPANS=1; else SPAN=5 SPANS=3; fi
HZ=$(getconf CLK_TCK)

ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
now_ns() { date +%s%N; }
# One span: the share of a core the process PID used over SECONDS, in percent.
span() {
    a=$(ticks "$1") t0=$(now_ns)
    sleep "$2"
    b=$(ticks "$1") t1=$(now_ns)
    awk -v d=$((b - a)) -v w=$((t1 - t0)) -v hz="$HZ" 'BEGIN { printf "%.2f\n", 100 * d / hz / (w / 1e9) }'
}
# The median of SPANS spans, with the range: "median (low to high)".
cpu() {
    for i in $(seq 1 "$SPANS"); do span "$1" "$SPAN"; done | sort -n |
        awk '{ v[NR] = $1 } END { printf "%5.2f%% (%.2f to %.2f)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
rss_mb() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# A fresh X screen of the given size, with Openbox when a second argument says so.
screen() {
    stop_all
    sleep 0.2
    XVFB_SCREEN=$1 start_xvfb
    [ "${2:-}" = openbox ] || return 0
    for try in 1 2; do
        openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
        WM_PID=$!
        for i in $(seq 1 150); do wmctrl -m >/dev/null 2>&1 && xprop -root _NET_WORKAREA | grep -q = && return 0; sleep 0.1; done
        kill "$WM_PID" 2>/dev/null || true
    done
    fail "Openbox did not start on $1: $(cat "$WORK/openbox.log")"
}

# Where the 1024 x 768 picture lies in the game's window: FX FY (its top left on the screen) and S.
picture_frame() {
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    FRAME=$(awk -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 1024 < h / 768 ? w / 1024 : h / 768
        printf "%d %d %f", x + int((w - int(1024 * s + 0.5)) / 2), y + int((h - int(768 * s + 0.5)) / 2), s }')
}
# A point of the picture on the screen.
at() { echo "$FRAME" | awk -v px="$1" -v py="$2" '{ printf "%d %d", $1 + px * $3, $2 + py * $3 }'; }
move_to() { xdotool mousemove $(at "$1" "$2"); }
click_at() { move_to "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; }
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
# Waits until the screen holds still for a second (a page typed out, a level scrambled).
settle() {
    for i in $(seq 1 60); do
        import -window root "$WORK/a.png" 2>/dev/null
        sleep 1
        import -window root "$WORK/b.png" 2>/dev/null
        [ "$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 | cut -d' ' -f1)" = 0 ] && return 0
    done
    fail "the picture never held still"
}
# The pointer over the board for SECONDS, 20 moves a second along a smooth path, as for the peers.
hover_board() {
    xdotool $(echo "$FRAME" | awk -v n=$(($1 * 20)) '{ for (i = 0; i < n; i++)
        printf "mousemove %d %d sleep 0.05 ", $1 + (510 + 400 * sin(i * 0.13)) * $3, $2 + (450 + 220 * sin(i * 0.07 + 1)) * $3 }')
}
# The same for a peer's window, over its middle.
hover_window() {
    eval "$(xdotool getwindowgeometry --shell "$2")"
    xdotool $(awk -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" -v n=$(($1 * 20)) 'BEGIN { for (i = 0; i < n; i++)
        printf "mousemove %d %d sleep 0.05 ", x + w * (0.5 + 0.4 * sin(i * 0.13)), y + h * (0.5 + 0.4 * sin(i * 0.07 + 1)) }')
}
hover_cpu() {
    a=$(ticks "$1") t0=$(now_ns)
    $2 "$3" $4
    b=$(ticks "$1") t1=$(now_ns)
    awk -v d=$((b - a)) -v w=$((t1 - t0)) -v hz="$HZ" 'BEGIN { printf "%5.2f%%", 100 * d / hz / (w / 1e9) }'
}

row() { printf '  %-40s %s\n' "$1" "$2"; }
# Figures kept for the comparison at the end: name, what, value.
keep() { echo "$1|$2|$3" >>"$WORK/figures"; }
first_number() { echo "$1" | awk '{ sub(/%/, "", $1); print $1 }'; }

# One model: the game on SIZE (1024x768: a window of that size; fullscreen: F11's choice on 1920 x 1080).
plexaro_model() {
    if [ "$1" = fullscreen ]; then
        screen 1920x1080 openbox
        FULL=yes
    else
        screen 1024x768
        FULL=no
    fi
    printf '[window]\nfullscreen = %s\n[sound]\nmuted = yes\n[levels]\nreached = 25\n' "$FULL" >"$WORK/media/settings.ini"
    rm -f "$WORK/media/data.txt" "$WORK/ekran.png"
    (cd "$WORK" && exec "$GAME") >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name "^Plexaro  v1" | head -n1)
    [ -n "$WINDOW" ] || fail "no window: $(cat "$WORK/game.log")"
    sleep 0.5
    picture_frame
    move_to 700 150
    echo "Plexaro, $1 ($(xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p') window):"
    settle
    row "intro page waiting for OK" "$(cpu "$GAME_PID")"
    click_at 400 560
    move_to 700 150
    settle
    row "instructions page waiting for OK" "$(cpu "$GAME_PID")"
    click_at 400 560
    move_to 700 150
    settle
    figure=$(cpu "$GAME_PID")
    row "idle play" "$figure"
    keep "Plexaro, $1" idle "$(first_number "$figure")"
    figure=$(rss_mb "$GAME_PID")
    row "resident memory in play" "$figure MB"
    keep "Plexaro, $1" memory "$figure"
    figure=$(hover_cpu "$GAME_PID" hover_board $((SPAN * 2)))
    row "pointer moving over the board" "$figure"
    keep "Plexaro, $1" pointer "$(first_number "$figure")"
    move_to 700 150
    key F1
    sleep 1
    row "key list open" "$(cpu "$GAME_PID")"
    click_at 700 150
    sleep 1
    key l
    sleep 1
    row "level list open" "$(cpu "$GAME_PID")"
    key Return
    if [ "$1" != fullscreen ] && [ -z "$QUICK" ]; then
        settle
        first=$(rss_mb "$GAME_PID")
        # Each level start through the level list: L, then the next box to the right, then Enter.
        for level in $(seq 2 25); do
            key l
            sleep 0.5
            key Right
            sleep 0.2
            key Return
            sleep 6
        done
        settle
        row "resident memory over 25 level starts" "$first MB after the first, $(rss_mb "$GAME_PID") MB after the 25th"
    fi
    key Escape
    for i in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "CPU: share of one core, median of $SPANS span(s) of $SPAN s (range); the pointer moving: one span of $((SPAN * 2)) s"
if [ -z "$PEERS" ]; then
    if [ -z "$SHOWS" ]; then
        plexaro_model 1024x768
        plexaro_model fullscreen
    fi
    cd "$WORK"
    screen 1024x768
    rm -f "$WORK/media/settings.ini"
    echo "Animated by design, in the pace benchmark's window (1024 x 768):"
    "$BUILD/bench/plexaro_pace_bench" "$(date +%s.%N)" --animated $QUICK 2>"$WORK/stderr" | sed 's/^/  /' ||
        { cat "$WORK/stderr" >&2; exit 1; }
    [ -n "$QUICK" ] && exit 0
    # The scaled shifts and reveals, each screen under Openbox, in the window as a player gets it: opened
    # fullscreen (the choice kept in the settings) on 1920 x 1080, and at 2x where a 3840 x 2160 screen
    # has room for it.
    for model in "1920x1080 yes" "3840x2160 no"; do
        set -- $model
        screen "$1" openbox
        printf '[window]\nfullscreen = %s\n[sound]\nmuted = yes\n' "$2" >"$WORK/media/settings.ini"
        echo
        "$BUILD/bench/plexaro_pace_bench" "$(date +%s.%N)" --scaled opened 2>"$WORK/stderr" || { cat "$WORK/stderr" >&2; exit 1; }
    done
fi
[ -z "$SHOWS" ] || exit 0

# The peers, in the same kind of X server: 1920 x 1080 under Openbox, Taquin with a session bus of its own.
missing=""
for p in sgt-puzzles gnome-taquin; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
[ -z "$missing" ] || { apt-get update >/dev/null && apt-get install -y $missing >/dev/null; } || fail "could not install$missing"
screen 1920x1080 openbox
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$WORK/bus.addr" 4>"$WORK/bus.pid"
BUS_PID=$(cat "$WORK/bus.pid")
echo
echo "Peers, on a 1920 x 1080 screen under Openbox:"
peer() {
    name=$1
    shift
    (DBUS_SESSION_BUS_ADDRESS=$(cat "$WORK/bus.addr") NO_AT_BRIDGE=1 exec "$@") >/dev/null 2>&1 &
    PEER_PID=$!
    for i in $(seq 1 100); do
        PEER_WINDOW=$(xdotool search --onlyvisible --pid "$PEER_PID" 2>/dev/null | head -1) && [ -n "$PEER_WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$PEER_WINDOW" ] || fail "$name showed no window"
    sleep 10
    figure=$(cpu "$PEER_PID")
    row "$name, idle" "$figure"
    keep "$name" idle "$(first_number "$figure")"
    figure=$(hover_cpu "$PEER_PID" hover_window $((SPAN * 2)) "$PEER_WINDOW")
    row "$name, pointer moving" "$figure"
    keep "$name" pointer "$(first_number "$figure")"
    figure=$(rss_mb "$PEER_PID")
    row "$name, resident memory" "$figure MB"
    keep "$name" memory "$figure"
    kill "$PEER_PID"
    PEER_PID=""
}
peer "sgt-puzzles sixteen 9 x 5" /usr/games/sgt-sixteen 9x5
peer "GNOME Taquin" /usr/games/gnome-taquin

# Plexaro beside each peer: its figure over the peer's (a peer at 0.00% gives no ratio).
echo
echo "Plexaro beside the peers (ratio = Plexaro / peer):"
awk -F'|' '
    { v[$1, $2] = $3; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
    END {
        split("idle pointer memory", what, " ")
        split("% % MB", unit, " ")
        for (i = 1; i <= n; i++) {
            if (order[i] !~ /^Plexaro/) continue
            for (j = 1; j <= n; j++) {
                if (order[j] ~ /^Plexaro/) continue
                line = sprintf("  %-22s vs %-26s", order[i], order[j])
                for (k = 1; k <= 3; k++) {
                    p = v[order[i], what[k]]; q = v[order[j], what[k]]
                    if (p == "" || q == "") continue
                    ratio = q > 0 ? sprintf("%.1fx", p / q) : "-"
                    line = line sprintf("  %s %s%s/%s%s %s", what[k], p, unit[k], q, unit[k], ratio)
                }
                print line
            }
        }
    }' "$WORK/figures"
