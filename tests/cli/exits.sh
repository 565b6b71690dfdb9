#!/bin/bash
# Every way out of play saves first, and the way back finds what was left: a stone is
# placed, the stone moved from inventory slot 0 to slot 5, the player taken to
# 70 22 50 facing 30 degrees, 10 down; then play is left by the pause menu's Save and quit to title (and the
# title's Exit), its Save and quit to desktop, the settings' Save and exit, and the
# window's close as SIGTERM, SIGINT and SIGHUP bring it; the next run's Continue
# finds the stone, the player where they stood (on the ground below 70 22 50),
# looking the same way, and the inventory as it was. A player file that does not
# read is kept aside and the player told; the world is still the saved one.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-exits.XXXXXX")"
PID=""
cleanup() {
    [ -z "$PID" ] || signal_job KILL "$PID"
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/kit.sh"

# The player wakes at 65 17.52 40 with seed 7; from 64 17.52 40, 45 degrees down
# toward +z, the held stone goes into 64 18 42 (as in whole_game.sh). Then the stone
# goes from slot 0 to slot 5 in the inventory window, and the player to 70 22 50,
# where they fall to the ground at 70 15.52 50. No pointer moves after the last look.
play_a_little() {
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
key I tap
frames 2
click 0
frames 2
click 5
frames 2
key I tap
frames 2
expect inventory 5 2 1
teleport 70 22 50
look 30 10
wait 2
expect near 70 15.52 50 0.05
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
# stone, the place, the view and the inventory.
comes_back() {
    {
        continue_slot
        echo "expect log slot1/world.dat: loaded"
        echo "expect log save slot 1: the player is back where they were"
        echo "frames 30"
        echo "expect block 64 18 42 2"
        echo "expect near 70 15.52 50 0.05"
        echo "expect view 30 10"
        echo "expect inventory 0 0 0"
        echo "expect inventory 1 1 1"
        echo "expect inventory 5 2 1"
        echo "expect state GAMEPLAY"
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
        play_a_little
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
leave_by settings "key P tap" "frames 2" "click SaveExit" "frames 3" "expect scene scene_mainmenu" \
    "click Exit" "frames 3"

# --- by a signal ---------------------------------------------------------------------------
# SIGTERM and SIGINT are what SDL makes a close of; SIGHUP is the terminal closing.
for sig in TERM INT HUP; do
    name="sig$sig"
    {
        into_play_by_clicks 1
        play_a_little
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
        jobs -pr | grep -qx "$PID" || break
        sleep 0.1
    done
    signal_job "$sig" "$PID"
    wait "$PID"
    rc=$?
    PID=""
    [ "$rc" = 0 ] || fail "SIG$sig in play: exit $rc: $(grep '^script:' "$WORK/$name.err")"
    grep -q "slot1/world.dat: saved" "$WORK/$name.err" || fail "SIG$sig in play: no save: $(tail -3 "$WORK/$name.err")"
    comes_back "$name"
done

# --- a player file that does not read ---------------------------------------------------
# One byte of a saved slot's player file flipped: the saved world, today's start, the
# notice, the file kept aside.
D="$WORK/data-damaged"
cp -a "$WORK/data-settings" "$D"
python3 -c "import sys; p=sys.argv[1]; b=bytearray(open(p,'rb').read()); b[20]^=0x04; open(p,'wb').write(b)" \
    "$D/slot1/player.dat"
{
    continue_slot
    echo "expect log save slot 1: the player file could not be read"
    echo "expect state CONFIG"
    echo "click btnNoticeOk"
    echo "frames 2"
    echo "expect block 64 18 42 2"
    echo "expect log player placed at 65 19 40 on dirt"
    echo "expect inventory 0 2 1"
    echo "quit"
} >"$WORK/damaged.txt"
run_game damaged "$D"
script_ok damaged
ls "$D/slot1" | grep -q '^player\.dat\.broken-' || fail "the damaged player file was not kept aside: $(ls "$D/slot1")"

if [ "$FAILED" = 0 ]; then echo "exits: all checks passed"; fi
exit "$FAILED"
