#!/bin/bash
# The save mark, through the running game: an autosave shows "Saving..." and then
# "Saved"; a save that fails (something where the slot's folder goes)
# shows "Not saved" with the reason, and play goes on; Save and exit is still seen
# to have saved once the title is up.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-save-mark.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

# Into play on slot 1 with an autosave every second of play: play starts counting
# with the scene, and into_play_by_clicks ends 0.6 s into it.
into_autosaving_play() {
    echo "frames 2"
    echo "setting save.autosaveSeconds 1"
    into_play_by_clicks 1
    echo "expect text lblSaveMark"
}

# --- a save that works, then save and exit ---------------------------------------
{
    into_autosaving_play
    echo "wait 0.5"
    echo "expect log autosave: slot 1 saved"
    echo "expect text lblSaveMark Saving..."
    echo "screenshot $WORK/saving.png"
    echo "wait 0.7"
    echo "expect text lblSaveMark Saved"
    echo "click btnPause"
    echo "frames 2"
    echo "click SaveExit"
    echo "frames 3"
    echo "expect scene scene_mainmenu"
    echo "expect text lblSaveMark Saving..."
    echo "wait 1"
    echo "expect text lblSaveMark Saved"
} >"$WORK/saved.txt"
run_game saved "$WORK/saved"
script_ok saved

# --- a save that fails -----------------------------------------------------------
D="$WORK/blocked"
mkdir -p "$D"
echo x >"$D/slot1"
{
    into_autosaving_play
    echo "wait 0.5"
    echo "expect log autosave: slot 1 not saved"
    echo "expect text lblSaveMark Not saved The save folder cannot be made: something else is in its place."
    echo "expect state GAMEPLAY"
    echo "screenshot $WORK/failed.png"
    echo "quit"
} >"$WORK/failed.txt"
run_game failed "$D"
script_ok failed
[ "$(cat "$D/slot1")" = x ] || fail "the file in the slot folder's place was changed"
# At a hitchy frame rate the mark still says so (it holds for seconds, so a second
# more of waiting covers the hitches).
sed 's/^wait 0.5$/wait 1.5/' "$WORK/failed.txt" >"$WORK/failed-jitter.txt"
run_game failed-jitter "$D" --jitter 5
script_ok failed-jitter

if [ "$FAILED" = 0 ]; then echo "save mark: all checks passed"; fi
exit "$FAILED"
