#!/bin/bash
# Play after play: the pause menu stops autosave while it is open (and play goes on
# saving once it closes); a second game in the same run plays as the first: after
# the ending it starts in play (Escape pauses, autosave runs), and after Save and
# exit it opens with the settings, paused, and Resume.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-second-game.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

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

# --- autosave stands still under the pause menu --------------------------------------------
# Autosave every second: three seconds in the menu write nothing; out of it, a save.
cat >"$WORK/autosave.txt" <<EOF
frames 2
setting save.autosaveSeconds 1
$(into_play_by_clicks 1)
key Escape tap
frames 2
expect shown btnMenuResume
expect timescale 0
wait 3
screenshot $WORK/autosave-paused.png
click btnMenuResume
frames 2
expect timescale 1
wait 1.5
expect log autosave: slot 1 saved
quit
EOF
run_game autosave "$WORK/data-autosave"
script_ok autosave
before=$(sed -n '/screenshot written/q;p' "$WORK/autosave.err" | grep -c "autosave:")
[ "$before" = 0 ] || fail "autosave ran $before times with the pause menu open"

# --- a second game in the same run ---------------------------------------------------------
# After the ending: slot 1's boss beaten (from 15 12.6 22.3 the claws reach it), the
# ending, the title, and a new game in slot 2 plays as a first one does.
cat >"$WORK/after-ending.txt" <<EOF
frames 2
setting save.autosaveSeconds 1
$(into_play_by_clicks 1)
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
$(into_play_by_clicks 2)
key Escape tap
frames 2
expect timescale 0
expect shown btnMenuResume
key Escape tap
frames 2
expect timescale 1
wait 1.5
expect log autosave: slot 2 saved
quit
EOF
run_game after-ending "$WORK/data-after-ending"
script_ok after-ending
[ -f "$WORK/data-after-ending/slot2/world.dat" ] || fail "after the ending, slot 2 was never saved"

# After Save and exit: the next visit opens with the settings, paused, and Resume plays.
cat >"$WORK/after-save-exit.txt" <<EOF
$(into_play_by_clicks 1)
click btnPause
frames 2
click SaveExit
frames 3
expect scene scene_mainmenu
# the advert that follows a save and exit takes no press in its first half second
frames 35
click btnAdClose
frames 2
$(continue_slot)
expect state CONFIG
expect timescale 0
expect shown SaveExit
click Resume
frames 2
expect state GAMEPLAY
expect timescale 1
key Escape tap
frames 2
expect timescale 0
quit
EOF
run_game after-save-exit "$WORK/data-after-save-exit"
script_ok after-save-exit

if [ "$FAILED" = 0 ]; then echo "second game: all checks passed"; fi
exit "$FAILED"
