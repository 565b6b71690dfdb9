#!/bin/bash
# A slot played but never saved is still new after a restart: the first run goes
# from the title into play on slot 3 (opening story, area select), opens and
# closes the configuration window (each closing saves the settings), clears
# nothing and quits. The next run's Start on slot 3 must show the opening story
# again, not a fresh world straight away; and slot 2, saved once in the first run,
# must still go straight into play with its save count kept.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-slot-new.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
. "$(dirname "$0")/lib/kit.sh"

expect_ok() {
    run_game "$1" "$DATA"
    script_ok "$1"
}

# --- first run: slot 2 saved once, then slot 3 only entered -----------------------------
cat >"$WORK/first.txt" <<EOF
$(into_play_by_clicks 2)
click btnPause
frames 2
click SaveExit
frames 3
expect scene scene_mainmenu
expect setting 2_saveCount 1
# an advert takes no press in its first half second
frames 35
click btnAdClose
frames 2
click Start
frames 2
expect scene scene_new_load
click Slot3
frames 2
click Start
frames 2
expect scene scene_event_op
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 2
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
# save and exit left the configuration window open; closing it saves the settings
expect state CONFIG
frames 5
click Resume
frames 2
expect state GAMEPLAY
frames 30
click btnPause
frames 2
expect state CONFIG
click Resume
frames 2
expect state GAMEPLAY
frames 10
quit
EOF
expect_ok first

# --- second run: slot 3 is new, slot 2 is not ---------------------------------------------
cat >"$WORK/second.txt" <<EOF
frames 3
expect scene scene_mainmenu
expect setting 2_saveCount 1
click Start
frames 2
expect scene scene_new_load
click Slot3
frames 2
click Start
frames 2
expect scene scene_event_op
quit
EOF
expect_ok second

cat >"$WORK/third.txt" <<EOF
frames 3
click Start
frames 2
click Slot2
frames 2
click Start
frames 3
expect scene scene_game
expect log slot2/world.dat: loaded
quit
EOF
expect_ok third

if [ "$FAILED" = 0 ]; then echo "slot stays new: all checks passed"; fi
exit "$FAILED"
