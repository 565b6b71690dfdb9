#!/bin/bash
# Every way out of play saves first, and the way back finds what was left: a stone is
# placed, then play is left by the pause menu's Save and quit to title (and the
# title's Exit), its Save and quit to desktop, the settings' Save and exit, and the
# window's close as SIGTERM, SIGINT and SIGHUP bring it; the next run's Continue
# finds the stone.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-exits.XXXXXX")"
PID=""
cleanup() {
    [ -z "$PID" ] || kill -KILL "$PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/kit.sh"

# The player wakes at 65 17.52 40 with seed 7; from 64 17.52 40, 45 degrees down
# toward +z, the held stone goes into 64 18 42 (as in whole_game.sh).
place_stone() {
    cat <<EOF
teleport 64 17.52 40
key 2 tap
look 0 45
wait 1
mouse 0 down
wait 0.6
mouse 0 up
wait 1.5
expect block 64 18 42 2
EOF
}

# Back into slot 1, saved before: the recent slot is chosen, and it goes to play.
continue_slot() {
    cat <<EOF
frames 3
expect scene scene_mainmenu
click Start
frames 2
click Start
frames 3
expect scene scene_game
frames 5
EOF
}

# comes_back NAME: the next run on NAME's data folder continues slot 1 and finds the
# stone.
comes_back() {
    {
        continue_slot
        echo "expect log slot1/world.dat: loaded"
        echo "expect block 64 18 42 2"
        echo "quit"
    } >"$WORK/$1-back.txt"
    run_game "$1-back" "$WORK/data-$1"
    script_ok "$1-back"
}

# --- by the menus ------------------------------------------------------------------------
# leave_by NAME LINES...: into play, a stone, then the script lines that leave.
leave_by() {
    local name="$1"
    shift
    {
        into_play_by_clicks 1
        place_stone
        printf '%s\n' "$@"
    } >"$WORK/$name.txt"
    run_game "$name" "$WORK/data-$name"
    script_ok "$name"
    grep -q "slot1/world.dat: saved" "$WORK/$name.err" ||
        fail "$name: no save logged before leaving: $(tail -3 "$WORK/$name.err")"
    comes_back "$name"
}
leave_by pause-title "key Escape tap" "frames 2" "expect timescale 0" "click btnMenuTitle" "frames 3" \
    "expect scene scene_mainmenu" "expect setting 1_saveCount 1" "click Exit" "frames 3" "expect scene scene_mainmenu"
leave_by pause-desktop "key Escape tap" "frames 2" "click btnMenuQuit" "frames 3" "expect scene scene_game"
leave_by settings "click btnPause" "frames 2" "click SaveExit" "frames 3" "expect scene scene_mainmenu" \
    "click Exit" "frames 3"

# --- by a signal ---------------------------------------------------------------------------
# SIGTERM and SIGINT are what SDL makes a close of; SIGHUP is the terminal closing.
for sig in TERM INT HUP; do
    name="sig$sig"
    {
        into_play_by_clicks 1
        place_stone
        echo "screenshot $WORK/$name.png"
        echo "wait 600"
    } >"$WORK/$name.txt"
    # A shell without job control starts background commands with SIGINT ignored;
    # this one is to hear it as a game started from a terminal does.
    env --default-signal=INT "$GAME" --headless --fixed-dt 0.02 --seed 7 --data-dir "$WORK/data-$name" --script "$WORK/$name.txt" \
        >"$WORK/$name.out" 2>"$WORK/$name.err" &
    PID=$!
    for _ in $(seq 600); do
        grep -q "screenshot written" "$WORK/$name.err" && break
        kill -0 "$PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -s "$sig" "$PID"
    wait "$PID"
    rc=$?
    PID=""
    [ "$rc" = 0 ] || fail "SIG$sig in play: exit $rc: $(grep '^script:' "$WORK/$name.err")"
    grep -q "slot1/world.dat: saved" "$WORK/$name.err" || fail "SIG$sig in play: no save: $(tail -3 "$WORK/$name.err")"
    comes_back "$name"
done

if [ "$FAILED" = 0 ]; then echo "exits: all checks passed"; fi
exit "$FAILED"
