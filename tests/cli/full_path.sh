#!/bin/bash
# The game's flow end to end, headless, driven by scripts that click the buttons by
# name: title -> save slot 2 -> opening story -> area select -> play; the volume
# set in the configuration window; save and exit; the slot played again in the same
# run (opening with the configuration window, as save-and-exit leaves it) and after
# a restart, where the volume and the slot's own world (edited on disk between the
# runs) must come back; then the boss, the ending, the title and the credits. A
# click on a name that is not on screen fails the script.
# $1 = cubeclaw-world, $2 = cubeclaw.
set -u
TOOL="$1"
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-full-path.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
. "$(dirname "$0")/lib/kit.sh"

# play NAME: runs the game on script $WORK/NAME.txt, the saves in $DATA.
play() {
    run_game "$1" "$DATA"
}

expect_ok() {
    play "$1"
    script_ok "$1"
}

# The volume slider: 240 units wide from x -20, on the window's first row, 161 above
# the middle of a 1280 x 720 window whose canvas is one unit a pixel (the window
# closes up over the button-size row, which pointer play has not), so x 680 picks 0.25.
VOLUME_AT_QUARTER="pointer 680 199"

# --- first run: a new slot from the title into play, settings, save and exit ------
cat >"$WORK/first.txt" <<EOF
frames 3
expect scene scene_mainmenu
click Start
frames 2
expect scene scene_new_load
click Slot2
frames 2
click Start
frames 2
# a new slot: the opening story, one click a picture
expect scene scene_event_op
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 2
expect scene scene_event_op
click StoryClick
frames 3
expect scene scene_map_select
expect log ads: show fullscreen
# an advert takes no press in its first half second
frames 35
click btnAdClose
frames 2
click eriaB
frames 2
click Start
frames 3
expect scene scene_game
expect state GAMEPLAY
expect log save slot 2: new world
frames 30
click btnPause
frames 2
expect state CONFIG
expect timescale 0
$VOLUME_AT_QUARTER
mouse 0 tap
frames 2
expect log set volume : 0.25
click Resume
frames 2
expect state GAMEPLAY
# closing the window saved the settings
expect setting volume 0.25
click btnPause
frames 2
click SaveExit
frames 3
expect scene scene_mainmenu
expect state CONFIG
expect timescale 0
expect setting 2_saveCount 1
expect setting _RecentSaveDataIndex 2
expect log slot2/world.dat: saved
# an advert takes no press in its first half second
frames 35
click btnAdClose
frames 2
# the same slot again in this run: a saved slot goes straight into play, which
# opens with the configuration window and the game paused
click Start
frames 2
expect scene scene_new_load
click Start
frames 3
expect scene scene_game
expect log slot2/world.dat: loaded
expect state CONFIG
expect timescale 0
frames 5
click Resume
frames 2
expect state GAMEPLAY
expect timescale 1
EOF
expect_ok first
[ -s "$DATA/slot2/world.dat" ] || fail "save and exit wrote no world file for slot 2"

# --- between the runs: a block only the saved file has -------------------------------
# The world file is one zlib stream: five little-endian int32 (version, size x, y, z,
# chunk size), then one byte a cell, x outermost, then z, y innermost. The first air cell of
# the top layer becomes stone (2): the terrain is the same in every generated world
# and trees are trunk and leaves, so stone there can only come from this file.
MARK=$(python3 - "$DATA/slot2/world.dat" <<'PY'
import struct, sys, zlib
path = sys.argv[1]
raw = bytearray(zlib.decompress(open(path, "rb").read()))
version, sx, sy, sz, cs = struct.unpack_from("<5i", raw)
y = sy - 1
for x in range(sx):
    for z in range(sz):
        cell = 20 + (x * sz + z) * sy + y
        if raw[cell] == 0:
            raw[cell] = 2
            open(path, "wb").write(zlib.compress(bytes(raw), 1))
            print(x, y, z)
            sys.exit(0)
sys.exit(1)
PY
) || fail "could not edit the saved world"
"$TOOL" stats "$DATA/slot2/world.dat" >/dev/null 2>"$WORK/stats.err" || fail "the edited world no longer reads: $(cat "$WORK/stats.err")"

# --- second run: the settings and the slot's world come back ---------------------------
cat >"$WORK/second.txt" <<EOF
frames 3
expect scene scene_mainmenu
expect setting volume 0.25
expect setting _RecentSaveDataIndex 2
click Start
frames 2
# slot 2 is the recent one, so it is chosen already
click Start
frames 3
expect scene scene_game
expect state GAMEPLAY
expect log slot2/world.dat: loaded
frames 5
expect block $MARK 2
# the boss in the shrine: beating it clears the stage, and 2 seconds later the
# ending comes (the claws need about 8 seconds; the ending waits 12 before it
# goes on by itself)
teleport 15 12.6 22.3
look 0 0
frames 10
mouse 0 down
wait 14
mouse 0 up
expect log stage cleared
expect state ENDING
expect scene scene_ending
click EndingClick
frames 80
expect scene scene_mainmenu
expect state ENDING
click Credit
frames 2
expect scene scene_credit
click CreditClick
frames 80
expect scene scene_mainmenu
EOF
expect_ok second

# --- a click on nothing says so and fails ------------------------------------------------
cat >"$WORK/missing.txt" <<EOF
frames 2
click NoSuchButton
EOF
play missing
[ "$(cat "$WORK/missing.rc")" = 1 ] || fail "a click on a missing name exited $(cat "$WORK/missing.rc"), expected 1"
grep -q "^script:2: click: nothing named NoSuchButton" "$WORK/missing.err" ||
    fail "a click on a missing name said: $(grep '^script:' "$WORK/missing.err")"

if [ "$FAILED" = 0 ]; then echo "full path: all checks passed"; fi
exit "$FAILED"
