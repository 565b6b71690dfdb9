#!/bin/bash
# Pausing, as each kind of player does it, headless. In pointer play the cursor is
# held for mouse look; Escape opens the pause menu (the game stops, the cursor is
# free) and closes it again; the game's own windows (inventory, configuration)
# free the cursor while they are open, and Escape closes them. In the save-slot menu Escape goes back to
# the title as Cancel does (with the delete box open, it keeps the slot as Keep
# does). In touch play a finger on the on-screen "Pause" opens the configuration
# window, and the pointer's "II" button, which lies in the same corner, is hidden
# so one tap never lands on both.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-pause.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

expect_ok() {
    run_game "$1" "$WORK/data-$1"
    script_ok "$1"
}

# --- the save-slot menu: Escape is Cancel -------------------------------------------------
cat >"$WORK/slots.txt" <<EOF
frames 3
expect scene scene_mainmenu
click Start
frames 2
expect scene scene_new_load
# the delete box first: Escape keeps the slot and closes the box alone
click Delete
frames 2
expect shown btnDeleteCancel
key Escape tap
frames 2
expect hidden btnDeleteCancel
expect scene scene_new_load
key Escape tap
frames 3
expect scene scene_mainmenu
EOF
expect_ok slots

# --- pointer play: Escape and the windows --------------------------------------------------
cat >"$WORK/pointer.txt" <<EOF
$(into_play_by_clicks 1)
expect cursor locked
expect timescale 1
key Escape tap
frames 2
expect timescale 0
expect cursor free
expect shown btnMenuQuit
click btnMenuResume
frames 2
expect timescale 1
expect cursor locked
# over the menu the windows stay shut (they would keep its stopped time for good)
key Escape tap
frames 2
key P tap
frames 2
click btnPause
frames 2
expect state GAMEPLAY
key Escape tap
frames 2
expect timescale 1
expect cursor locked
# the inventory: the cursor is free for dragging items
key I tap
frames 2
expect state INVENTY
expect cursor free
key I tap
frames 2
expect state GAMEPLAY
expect cursor locked
# the configuration window: the cursor is free, and Escape goes back to play as
# Resume does, without opening the pause menu on the way
click btnPause
frames 2
expect state CONFIG
expect cursor free
key Escape tap
frames 2
expect hidden btnMenuQuit
expect state GAMEPLAY
expect timescale 1
expect cursor locked
click btnPause
frames 2
expect state CONFIG
click Resume
frames 2
expect state GAMEPLAY
expect timescale 1
expect cursor locked
EOF
expect_ok pointer

# --- touch play: a finger on "Pause" --------------------------------------------------------
# At 1280 x 720 the touch "Pause" is centred 72 px in from the top right corner.
cat >"$WORK/touch.txt" <<EOF
$(into_play_by_clicks 1)
expect shown btnPause
finger down 900 300
frames 2
finger up 900 300
frames 2
expect log input: touch controls on
expect hidden btnPause
expect state GAMEPLAY
finger down 1212 68
frames 2
finger up 1212 68
frames 3
expect state CONFIG
expect timescale 0
expect shown SaveExit
EOF
expect_ok touch

if [ "$FAILED" = 0 ]; then echo "pause: all checks passed"; fi
exit "$FAILED"
