#!/bin/bash
# --jitter: a walk in the play scene at seeded, uneven frame times. The same seed
# replays the same frames to the pixel; another seed gives other frames; the long
# hitches happen and the game lives through them.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-jitter.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

# walk NAME SEED: walks and turns for four seconds of frame clock, then a picture.
walk() {
    cat >"$WORK/$1.txt" <<EOF
frames 3
expect scene scene_game
key W down
mouse move 40 0
wait 2
key W up
key D down
wait 2
key D up
frames 5
expect scene scene_game
screenshot $WORK/$1.png
quit
EOF
    run_game "$1" "$WORK/data-$1" --scene scene_game --jitter "$2"
    script_ok "$1"
}

# jitter_line NAME: the closing count of the run's frames and hitches.
jitter_line() {
    grep '^frame jitter: [0-9]* frames' "$WORK/$1.err"
}

walk first 5
walk again 5
walk other 6

for run in first again other; do
    jitter_line "$run" >/dev/null || fail "run $run printed no frame count"
    grep -q '^frame jitter: seed' "$WORK/$run.err" || fail "run $run did not say it jitters"
done
hitches="$(jitter_line first | sed 's/.* frames, \([0-9]*\) hitches.*/\1/')"
[ "${hitches:-0}" -gt 0 ] || fail "no hitch in the run of seed 5: $(jitter_line first)"
[ "$(jitter_line first)" = "$(jitter_line again)" ] ||
    fail "seed 5 twice gave other frames: '$(jitter_line first)' and '$(jitter_line again)'"
[ "$(jitter_line first)" != "$(jitter_line other)" ] || fail "seeds 5 and 6 gave the same frames: $(jitter_line first)"
cmp -s "$WORK/first.png" "$WORK/again.png" || fail "seed 5 twice ended on different pictures"

exit "$FAILED"
