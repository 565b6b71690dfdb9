#!/bin/bash
# Rebinding a key through the controls page of the configuration window, headless,
# by script: title -> save slot 2 -> opening story -> area select -> play, the
# settings window, "Controls", Jump's first binding, J. The binding is stored at
# once and J jumps (Space no longer does); after a restart in the same data folder
# it is still so.
# $1 = cubeclaw-world (unused), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-rebind.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
. "$(dirname "$0")/lib/kit.sh"

# run NAME: the game on script $WORK/NAME.txt; fails the test unless the script passes.
run() {
    run_game "$1" "$DATA"
    script_ok "$1"
}

# Where the player stands on this seed's terrain, and how high a jump has taken it
# ten frames after the jump key went down (about a block above the ground).
STAND="64 17.52 40"
RISEN="64 18.5 40"

# The jump key checks, from the player standing still at $STAND: Space does
# nothing, J jumps.
jump_checks() {
    cat <<EOF
teleport $STAND
frames 40
expect near $STAND 0.05
key Space down
frames 10
expect near $STAND 0.05
key Space up
frames 2
key J down
frames 10
expect near $RISEN 0.3
key J up
frames 60
EOF
}

# --- first run: into play, rebind Jump to J, save and exit ----------------------------
cat >"$WORK/first.txt" <<EOF
$(into_play_by_clicks 2)
click btnPause
frames 2
expect state CONFIG
click btnControls
frames 2
click btnBind_Jump_0
frames 2
key J tap
frames 3
expect setting input.bind.Jump J
expect setting input.bind.DropItem Q
# the settings key closes the window only once the page is left alone
expect state CONFIG
click btnControlsBack
frames 2
click Resume
frames 2
expect state GAMEPLAY
$(jump_checks)
click btnPause
frames 2
click SaveExit
frames 3
expect scene scene_mainmenu
EOF
run first

# --- second run: the binding comes back from the settings database --------------------
cat >"$WORK/second.txt" <<EOF
frames 3
expect scene scene_mainmenu
expect setting input.bind.Jump J
click Start
frames 2
click Start
frames 3
expect scene scene_game
expect state GAMEPLAY
frames 5
$(jump_checks)
EOF
run second

if [ "$FAILED" = 0 ]; then echo "rebind: all checks passed"; fi
exit "$FAILED"
