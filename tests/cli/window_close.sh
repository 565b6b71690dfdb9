#!/bin/bash
# The window's close button in play, on a real X server (Xvfb): the close a window
# manager sends (WM_DELETE_WINDOW) saves the slot, the game exits 0, and the next run
# continues in the world as it was left, the player where they stood. With the slot
# folder blocked the close stays in the game with the reason instead, and Quit
# without saving then ends it.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-window-close.XXXXXX")"
XVFB=""
PID=""
cleanup() {
    [ -z "$PID" ] || signal_job KILL "$PID"
    [ -z "$XVFB" ] || signal_job TERM "$XVFB"
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/kit.sh"
. "$(dirname "$0")/lib/x_kit.sh"
x_start || exit 1

# windowed NAME DATA: the game in a window on the script NAME, in the background.
windowed() {
    : >"$WORK/$1.err" # no earlier lines for close_when to see before the child opens it
    SDL_VIDEODRIVER=x11 "$GAME" --fixed-dt 0.02 --seed 7 --data-dir "$2" --script "$WORK/$1.txt" \
        >"$WORK/$1.out" 2>"$WORK/$1.err" &
    PID=$!
}

# close_when NAME TEXT: once the game logs TEXT, its window is closed as a window
# manager closes it; the game's exit code goes to $WORK/NAME.rc.
close_when() {
    for _ in $(seq 600); do
        grep -qF "$2" "$WORK/$1.err" && break
        jobs -pr | grep -qx "$PID" || break
        sleep 0.1
    done
    local window
    window="$(xdotool search --name '^Cubeclaw$' | head -n 1)"
    if [ -n "$window" ]; then
        python3 "$(dirname "$0")/lib/x_close.py" "$window" || fail "$1: the close could not be sent"
    else
        fail "$1: no game window on $DISPLAY: $(tail -3 "$WORK/$1.err")"
    fi
}

# --- a close in play saves, and the next run comes back to it ----------------------------
{
    into_play_by_clicks 1
    echo "teleport 64 17.52 40"
    echo "key 2 tap"
    echo "look 0 45"
    echo "wait 1"
    echo "mouse 0 down"
    echo "wait 0.6"
    echo "mouse 0 up"
    echo "wait 1.5"
    echo "expect block 64 18 42 2"
    echo "screenshot $WORK/placed.png"
    echo "wait 600"
} >"$WORK/close.txt"
windowed close "$WORK/data"
close_when close "screenshot written"
for _ in $(seq 300); do jobs -pr | grep -qx "$PID" || break; sleep 0.1; done
jobs -pr | grep -qx "$PID" && fail "the game did not end on its window's close"
wait "$PID"
rc=$?
PID=""
[ "$rc" = 0 ] || fail "the closed game exited $rc"
grep -q "slot1/world.dat: saved" "$WORK/close.err" || fail "the close saved nothing: $(tail -3 "$WORK/close.err")"
cat >"$WORK/back.txt" <<EOF
frames 3
click Start
frames 2
click Start
frames 3
expect scene scene_game
expect log save slot 1: the player is back where they were
frames 30
expect block 64 18 42 2
expect near 64 17.52 40 0.1
quit
EOF
run_game back "$WORK/data"
script_ok back

# --- a close whose save fails stays -----------------------------------------------------
mkdir "$WORK/blocked"
cp "$WORK/data/settings.db" "$WORK/blocked/"
echo x >"$WORK/blocked/slot1"
cat >"$WORK/blocked.txt" <<EOF
frames 3
click Start
frames 2
click Start
frames 3
expect scene scene_game
frames 10
screenshot $WORK/blocked-in.png
wait 2
expect scene scene_game
expect shown btnQuitNoSave
expect log save failed: The save folder cannot be made: something else is in its place.
click btnQuitNoSave
frames 3
wait 600
EOF
windowed blocked "$WORK/blocked"
close_when blocked "screenshot written"
for _ in $(seq 300); do jobs -pr | grep -qx "$PID" || break; sleep 0.1; done
jobs -pr | grep -qx "$PID" && fail "Quit without saving did not end the game"
wait "$PID"
rc=$?
PID=""
[ "$rc" = 0 ] || fail "the blocked close exited $rc: $(grep '^script:' "$WORK/blocked.err")"
[ "$(cat "$WORK/blocked/slot1")" = x ] || fail "the file in the slot folder's place was changed"

if [ "$FAILED" = 0 ]; then echo "window close: all checks passed"; fi
exit "$FAILED"
