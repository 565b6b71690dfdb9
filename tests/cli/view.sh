#!/bin/bash
# The view distance as a player sets it: at the shortest the Display page offers
# (16), walking from 40 25 40 toward -x/-z in the seed-1 world, the player stays on
# the ground, never dropping into or under it (the column underfoot and its
# neighbours stand whatever the distance); a distance written as a whole number is
# the distance played with.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-view.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

# walk NAME DISTANCE: the distance set by a script, as a whole number; in the next
# run, from 40 25 40, facing -x/-z (yaw 240), eight seconds forward, checked every
# second.
walk() {
    printf 'frames 2\nsetting view.distance %s\nquit\n' "$2" >"$WORK/$1-set.txt"
    run_game "$1-set" "$WORK/data-$1"
    script_ok "$1-set"
    {
        echo "frames 3"
        echo "expect scene scene_game"
        echo "expect log view distance: $2 units"
        echo "frames 30"
        echo "teleport 40 25 40"
        echo "look 240 0"
        echo "wait 2"
        echo "expect standing"
        echo "key W down"
        for _ in 1 2 3 4 5 6 7 8; do
            echo "wait 1"
            echo "expect standing"
        done
        echo "key W up"
        echo "frames 10"
        echo "expect standing"
        echo "quit"
    } >"$WORK/$1.txt"
    run_game "$1" "$WORK/data-$1" --scene scene_game --seed 1
    script_ok "$1"
}
walk short 16
walk shortish 20
walk whole 192

if [ "$FAILED" = 0 ]; then echo "view: all checks passed"; fi
exit "$FAILED"
