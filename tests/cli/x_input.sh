#!/bin/bash
# Real X input to a windowed game on a virtual X server (Xvfb), typed with xdotool:
# F11 switches full screen and back to the window's earlier size (not the default
# 1280 x 720) and F5 does the same, Escape leaves the credits for the title, and a
# second game on the same data folder waits on a message box that Return closes.
# Left out, with a note, where Xvfb or xdotool is missing; openbox, where there is
# one, grants the full screen (without a window manager X grants none).
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-xinput.XXXXXX")"
XVFB_PID="" WM_PID="" GAME_PID="" SECOND_PID=""
cleanup() {
    for pid in $SECOND_PID $GAME_PID $WM_PID $XVFB_PID; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/kit.sh"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "note: no Xvfb or xdotool here, the real X input test is left out"
    exit 0
fi

# A display of its own: Xvfb picks a free number and writes it to fd 3.
exec 4>"$WORK/display"
Xvfb -displayfd 4 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$WORK/display")"
# Full screen is the window manager's to grant: a small one, where there is one.
WM_PID=""
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    sleep 1
fi
unset SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null
D="$WORK/data"

geometry() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
# press KEY: focus the game's window and type KEY through the X server (XTEST).
press() {
    xdotool windowfocus "$WIN" 2>/dev/null
    sleep 0.3
    xdotool key "$1"
}
# wait_for TEST SECONDS: until TEST (a command) holds.
wait_for() {
    local i
    for i in $(seq $(($2 * 10))); do eval "$1" && return 0; sleep 0.1; done
    return 1
}

"$GAME" --data-dir "$D" --scene scene_credit --width 800 --height 450 >"$WORK/game.out" 2>"$WORK/game.err" &
GAME_PID=$!
WIN="$(timeout 30 xdotool search --sync --name '^Cubeclaw$' | head -n 1)"
[ -n "$WIN" ] || { fail "no game window came up: $(tail -n 5 "$WORK/game.err")"; exit 1; }
wait_for 'grep -q "scene ready: scene_credit" "$WORK/game.err"' 30 || fail "the credits never came up"

# The window takes the keyboard first, as a player's click into it would.
xdotool windowfocus "$WIN" 2>/dev/null
sleep 1

# Full screen: the whole 1280 x 720 screen, then the 800 x 450 window again.
press F11
wait_for '[ "$(geometry "$WIN")" = 1280x720 ]' 10 || fail "F11 gave $(geometry "$WIN"), not full screen"
press F11
wait_for '[ "$(geometry "$WIN")" = 800x450 ]' 10 || fail "F11 again gave $(geometry "$WIN"), not the 800x450 window"
press F5
wait_for '[ "$(geometry "$WIN")" = 1280x720 ]' 10 || fail "F5 gave $(geometry "$WIN"), not full screen"
press F5
wait_for '[ "$(geometry "$WIN")" = 800x450 ]' 10 || fail "F5 again gave $(geometry "$WIN")"

# Escape on the credits goes back to the title.
press Escape
wait_for 'grep -q "scene ready: scene_mainmenu" "$WORK/game.err"' 15 || fail "Escape did not leave the credits"

# A second game on the same folder: a message box (SDL's own, a window that may
# carry no name, so it is found as the window that was not there before), Return
# closes it, and the game ends with 1 and the terminal line.
# A second game on the same folder waits on a message box until Return closes it,
# then ends with 1 and the terminal line. The box (SDL's own) may carry no name for
# xdotool to find, so the check is that the game waits, and that Return, typed
# with the keyboard focus on whatever the X server gives it, ends the wait. The
# folder is held by a headless game here, so the box is the only window, and with
# no window manager, which would hold the focus elsewhere.
kill "$GAME_PID" 2>/dev/null
wait "$GAME_PID" 2>/dev/null
[ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
WM_PID=""
"$GAME" --headless --data-dir "$D" --scene scene_credit >"$WORK/holder.out" 2>"$WORK/holder.err" &
GAME_PID=$!
wait_for 'grep -q "scene ready: scene_credit" "$WORK/holder.err"' 30 || fail "the headless game never came up"
timeout 60 "$GAME" --data-dir "$D" >"$WORK/second.out" 2>"$WORK/second.err" &
SECOND_PID=$!
sleep 4
if kill -0 "$SECOND_PID" 2>/dev/null; then
    xdotool key Return
    wait_for '! kill -0 "$SECOND_PID" 2>/dev/null' 15 || fail "Return did not close the second game's message box"
else
    fail "the second game ended without waiting on a message box: $(grep -i 'message box' "$WORK/second.err")"
fi
wait "$SECOND_PID"
rc=$?
SECOND_PID=""
[ "$rc" = 1 ] || fail "the second game exited $rc, not 1"
grep -q "in use by another running game" "$WORK/second.err" || fail "the second game said nothing on the terminal"

if [ "$FAILED" = 0 ]; then echo "x_input: all checks passed"; fi
exit "$FAILED"
