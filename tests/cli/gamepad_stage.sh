#!/bin/bash
# A stage played with a game controller, headless: the script plugs in a virtual
# pad (SDL's own virtual joystick, so the game meets it through the real event
# queue), walks with the left stick, turns with the right one, jumps with A, breaks
# the block in front with the right trigger and picks it up, pauses with Start and
# goes on with Y, then pulls the pad out. A second part plays from the title into
# a stage by the pad alone (focus with the D-pad, press with A).
# $1 = cubeclaw-world (unused), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-gamepad.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

# play NAME: the game on script $WORK/NAME.txt, each script in a fresh data folder.
play() {
    rm -rf "$WORK/$1.data"
    run_game "$1" "$WORK/$1.data"
}

expect_ok() {
    play "$1"
    script_ok "$1"
}

# From the title into play on a new slot. The pad is in from the start, so the
# game must have opened it at the title already.
INTO_PLAY_BY_CLICKS="frames 3
pad plug
frames 2
expect pad 1
expect log gamepad connected: Cubeclaw Script Pad
$(into_play_by_clicks 1)"

# The player wakes at 65 17.52 40, on open ground next to the trees, and is put at
# 64 17.52 40 facing +z; the ground cell ahead is 64 17 41
# (dirt, id 1); slot 1 of the inventory holds one dirt block.
cat >"$WORK/stage.txt" <<EOF
$INTO_PLAY_BY_CLICKS
expect near 65 17.52 40 0.05
teleport 64 17.52 40
frames 5
expect near 64 17.52 40 0.05
# The camera and the claws act only while the game holds the pointer; the pad's
# first input takes it, as a click would for a mouse player.
# A jumps: a quarter of a second later the player is well above the ground.
pad button a tap
frames 12
expect near 64 18.6 40 0.5
frames 60
expect near 64 17.52 40 0.05
# Full left stick up (SDL's y grows down) for a second walks about 4 m ahead.
pad axis lefty -1
wait 1
pad axis lefty 0
frames 10
expect near 64 17.5 44 1
# Full right stick for half a second turns 90° to the right (180°/s); the same
# walk then goes along +x.
teleport 64 17.52 40
look 0 0
frames 5
pad axis rightx 1
wait 0.5
pad axis rightx 0
pad axis lefty -1
wait 1
pad axis lefty 0
frames 10
expect near 68 17.5 40 1
# Look down at the ground ahead with the right stick and hold the right trigger:
# the claws break the cell and the dirt it drops lands in slot 1.
teleport 64 17.52 40
look 0 0
frames 5
pad axis righty 1
wait 0.3
pad axis righty 0
pad axis righttrigger 1
wait 5
pad axis righttrigger 0
frames 20
expect block 64 17 41 0
expect inventory 1 1 2
# Start pauses into the configuration window; Y (the second pause button) goes on.
pad button start tap
frames 2
expect state CONFIG
expect timescale 0
pad button y tap
frames 2
expect state GAMEPLAY
expect timescale 1
pad unplug
frames 2
expect pad 0
expect log gamepad disconnected: Cubeclaw Script Pad
EOF
expect_ok stage

# --- a trigger held while the pad is pulled out lets go ------------------------------
# Pulled out half a second into the strike, the pad must not keep the claws going:
# the cell ahead is still there long after the five seconds a break takes.
cat >"$WORK/unplugged.txt" <<EOF
$INTO_PLAY_BY_CLICKS
pad axis righty 1
wait 0.3
pad axis righty 0
pad axis righttrigger 1
wait 0.5
pad unplug
wait 6
expect block 64 17 41 1
expect log gamepad disconnected: Cubeclaw Script Pad
EOF
expect_ok unplugged

# --- bad pad commands stop the script with a message -----------------------------------
cat >"$WORK/badaxis.txt" <<EOF
frames 2
pad plug
pad axis righttrigger -0.5
EOF
play badaxis
[ "$(cat "$WORK/badaxis.rc")" = 1 ] || fail "a trigger below 0 exited $(cat "$WORK/badaxis.rc"), expected 1"
grep -q "^script:3: pad axis: righttrigger goes from 0 to 1, not -0.5" "$WORK/badaxis.err" ||
    fail "a trigger below 0 said: $(grep '^script:' "$WORK/badaxis.err")"

# --- from the title into play and back out of the settings by the pad alone ---------
# No click anywhere: the first press on a screen shows the focus on its top-most
# widget, the D-pad moves it to the nearest widget that way and A presses it. Slot 1,
# the opening story, the advert's close button, the forest, Start; then a walk with
# the left stick, the settings with Start, the volume a step up, B to play on.
cat >"$WORK/menu.txt" <<EOF
frames 3
pad plug
frames 2
pad button dpdown tap
frames 2
pad button a tap
frames 3
expect scene scene_new_load
pad button dpdown tap
frames 2
pad button dpup tap
frames 2
pad button a tap
frames 2
pad button dpdown tap
frames 2
pad button a tap
frames 3
expect scene scene_event_op
pad button dpdown tap
frames 2
pad button a tap
frames 2
pad button a tap
frames 2
pad button a tap
frames 2
pad button a tap
frames 3
expect scene scene_map_select
expect log ads: show fullscreen
# an advert takes no press in its first half second
frames 35
# the advert first: its close button is all there is to focus
pad button dpdown tap
frames 2
pad button a tap
frames 2
# the areas: the first press shows the focus on the top one, Forest
pad button dpdown tap
frames 2
pad button a tap
frames 2
pad button dpdown tap
frames 2
pad button dpdown tap
frames 2
pad button a tap
frames 3
expect scene scene_game
expect state GAMEPLAY
frames 30
pad axis lefty -1
wait 1
pad axis lefty 0
frames 2
expect near 64 17.52 44 1.5
pad button start tap
frames 3
expect state CONFIG
# the volume slider takes the focus first; right on the pad turns it up a step
pad button dpdown tap
frames 2
pad button dpright tap
frames 2
expect log set volume : 0.55
# B presses the window's way back, Resume
pad button b tap
frames 3
expect state GAMEPLAY
pad unplug
frames 2
expect pad 0
EOF
expect_ok menu

if [ "$FAILED" = 0 ]; then echo "gamepad stage: all checks passed"; fi
exit "$FAILED"
