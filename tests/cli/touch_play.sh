#!/bin/bash
# Touch play end to end, headless: from the title into play with the mouse, then
# fingers through SDL's queue (`finger`). The first finger switches the on-screen
# controls on; in centre-crosshair mode (set in the settings before play) a tap on
# the look area places a stone at the crosshair and a finger resting there strikes
# it with the claws until it breaks; the stick walks the player onto the dropped
# stone, which goes into the inventory; then the mouse moves and the controls
# switch off again.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-touch-play.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

# expect_ok NAME: runs the game on script $WORK/NAME.txt; fails unless it passes.
expect_ok() {
    run_game "$1" "$WORK/data-$1"
    script_ok "$1"
}

# A new slot from the title into play (see full_path.sh). The player wakes at
# 65 17.52 40, on open ground next to the trees, and is put at 64 17.52 40 on flat
# ground; looking north (+z) 45 degrees down, the crosshair is on the top of the
# ground cell 64 17 42, so a stone goes into 64 18 42.
# (900, 150) is in the look area, clear of the on-screen buttons.
cat >"$WORK/touch.txt" <<EOF
setting touch.centreCrosshair 1
$(into_play_by_clicks 2)
expect near 65 17.52 40 0.1
teleport 64 17.52 40
frames 5
expect near 64 17.52 40 0.1
look 0 45
frames 5
expect block 64 18 42 0
expect inventory 0 2 1
# a tap: touch play comes on, and the held block is taken and swung once
finger down 900 150
frames 2
expect log input: touch controls on
finger up 900 150
wait 1.5
expect block 64 18 42 2
# a resting finger: the claws come back and strike until the stone breaks
finger down 900 150
wait 6.5
finger up 900 150
wait 2
expect block 64 18 42 0
expect inventory 0 2 1
# the stick (centre 173 547) pushed up walks north onto the dropped stone, which
# joins the one a new slot starts with
finger down 173 547 1
finger move 173 450 1
wait 0.6
finger up 173 450 1
wait 0.5
expect inventory 0 2 2
# the mouse: pointer play again
pointer 300 300
frames 2
expect log input: touch controls off
EOF
expect_ok touch
[ "$(grep -c 'input: touch controls on' "$WORK/touch.err")" = 1 ] || fail "touch controls switched on other than once"

# --- script errors say so and fail ---------------------------------------------------------
cat >"$WORK/bad.txt" <<EOF
frames 2
finger up 10 10
EOF
run_game bad "$WORK/data-bad"
[ "$(cat "$WORK/bad.rc")" = 1 ] || fail "lifting a finger that is not down exited $(cat "$WORK/bad.rc"), expected 1"
grep -q "^script:2: finger 0 is not down" "$WORK/bad.err" ||
    fail "lifting a finger that is not down said: $(grep '^script:' "$WORK/bad.err")"

if [ "$FAILED" = 0 ]; then echo "touch play: all checks passed"; fi
exit "$FAILED"
