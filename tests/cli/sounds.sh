#!/bin/bash
# What the player hears, through the running game on OpenAL's null output, as the
# sound manager counts it: the title's music, the menu's ticks on the way into play,
# the play music there, footsteps on the dirt walked over (none standing), and the
# crunch of a block broken by the claws; at an even frame rate and a hitchy one.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-sounds.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

{
    echo "frames 3"
    echo "expect music title_music"
    echo "expect sound menu_click 0"
    into_play_by_clicks 1
    # Start, Start, the story's four clicks, the area and Start again are the
    # menu's buttons (the advert's close is the advert's own).
    echo "expect sound menu_click 8"
    echo "expect music play_music"
    echo "wait 1"
    echo "expect sound step_dirt 0"
    echo "key W down"
    echo "wait 1.5"
    echo "key W up"
    echo "expect sound step_dirt 2"
    echo "expect sound block_break 0"
    # The claws on the ground at the player's feet.
    echo "look 0 80"
    echo "mouse 0 down"
    echo "wait 6"  # six swings
    echo "mouse 0 up"
    echo "expect sound block_break 1"
    echo "quit"
} >"$WORK/heard.txt"
run_game heard "$WORK/data"
script_ok heard
# The same at a hitchy frame rate: steps go by the distance walked, not by frames.
cp "$WORK/heard.txt" "$WORK/heard-jitter.txt"
run_game heard-jitter "$WORK/data-jitter" --jitter 5
script_ok heard-jitter

if [ "$FAILED" = 0 ]; then echo "sounds: all checks passed"; fi
exit "$FAILED"
