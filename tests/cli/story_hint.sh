#!/bin/bash
# The opening story's hint says how to go on with the device in hand: "click" with
# a mouse, "tap" once a finger is used, or with --touch from the start.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-storyhint.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

cat >"$WORK/pointer.txt" <<EOF
frames 3
expect scene scene_event_op
expect text lblHint click to go on
finger down 300 300
frames 2
finger up 300 300
frames 2
expect text lblHint tap to go on
EOF
run_game pointer "$WORK/data-pointer" --scene scene_event_op
script_ok pointer

cat >"$WORK/touch.txt" <<EOF
frames 3
expect text lblHint tap to go on
EOF
run_game touch "$WORK/data-touch" --scene scene_event_op --touch
script_ok touch

if [ "$FAILED" = 0 ]; then echo "story_hint: all checks passed"; fi
exit "$FAILED"
