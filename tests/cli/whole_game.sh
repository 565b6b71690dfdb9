#!/bin/bash
# The whole game as a new player meets it, across restarts and at a hitchy frame
# rate (seeded jitter, the same every run, about one frame in 20 a 0.25 s hitch): a
# new slot from the title into play, then quit; the next run finds the slot still
# new (the story and the area select again) and plays it: Escape pauses and
# unpauses, a finger on "Pause" opens the settings, a stone is placed, save and
# exit; the run after that goes straight into the saved world, finds the stone,
# beats the boss and reaches the ending, which goes back to the title.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-whole-game.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
JITTER=11:0.05
. "$(dirname "$0")/lib/kit.sh"

expect_ok() {
    run_game "$1" "$DATA" --jitter "$JITTER"
    script_ok "$1"
}

# --- first run: slot 1 entered, never saved -------------------------------------------------
cat >"$WORK/first.txt" <<EOF
$(into_play_by_clicks 1)
expect log save slot 1: new world
wait 1
quit
EOF
expect_ok first

# --- second run: still new; pause both ways; a stone; save and exit --------------------------
# The player wakes at 65 17.52 40 (open ground beside the trees) and is put at
# 64 17.52 40 facing +z: 45 degrees down, the crosshair is on the top of the ground
# cell 64 17 42, so the held stone goes into 64 18 42.
# At 1280 x 720 the touch "Pause" is centred 72 px in from the top right corner.
cat >"$WORK/second.txt" <<EOF
$(into_play_by_clicks 1)
expect log save slot 1: new world
key Escape tap
frames 2
expect timescale 0
expect cursor free
key Escape tap
frames 2
expect timescale 1
expect cursor locked
finger down 900 300
frames 2
finger up 900 300
frames 2
expect log input: touch controls on
finger down 1212 68
frames 2
finger up 1212 68
frames 3
expect state CONFIG
expect timescale 0
click Resume
frames 2
expect state GAMEPLAY
expect timescale 1
expect near 65 17.52 40 0.1
teleport 64 17.52 40
key 2 tap
look 0 45
wait 1
mouse 0 down
wait 0.6
mouse 0 up
wait 1.5
expect block 64 18 42 2
click btnPause
frames 2
click SaveExit
frames 3
expect scene scene_mainmenu
expect setting 1_saveCount 1
expect log slot1/world.dat: saved
quit
EOF
expect_ok second

# --- third run: the saved world, the boss, the ending ------------------------------------------
cat >"$WORK/third.txt" <<EOF
frames 3
expect scene scene_mainmenu
click Start
frames 2
# slot 1 is the recent one, so it is chosen already
click Start
frames 3
expect scene scene_game
expect state GAMEPLAY
expect log slot1/world.dat: loaded
frames 5
expect block 64 18 42 2
teleport 15 12.6 22.3
look 0 0
frames 10
mouse 0 down
wait 16
mouse 0 up
expect log stage cleared
expect scene scene_ending
click EndingClick
frames 80
expect scene scene_mainmenu
EOF
expect_ok third
# the runs did meet hitches: long frames, not only uneven ones
for run in first second third; do
    grep -Eq "frame jitter: [0-9]+ frames, [1-9][0-9]* hitches" "$WORK/$run.err" ||
        fail "run $run met no hitch: $(grep 'frame jitter:' "$WORK/$run.err" | tail -n 1)"
done

if [ "$FAILED" = 0 ]; then echo "whole game: all checks passed"; fi
exit "$FAILED"
