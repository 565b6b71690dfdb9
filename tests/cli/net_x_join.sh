#!/bin/bash
# Play together through a real X server (Xvfb), typed with xdotool: in a windowed game
# a click on the title's Play together, the host's address and a name typed into the
# window's fields as a keyboard types (the platform's text input), and Return joins
# the host on loopback.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw (the host is built beside it).
set -u
GAME="$2"
BIN="$(dirname "$2")"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-net-x-join.XXXXXX")"
XVFB="" GAME_PID="" HOST_PID=""
cleanup() {
    [ -z "$GAME_PID" ] || signal_job KILL "$GAME_PID"
    [ -z "$HOST_PID" ] || signal_job KILL "$HOST_PID"
    [ -z "$XVFB" ] || signal_job TERM "$XVFB"
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/kit.sh"
. "$(dirname "$0")/lib/x_kit.sh"
. "$(dirname "$0")/lib/net_kit.sh"
x_start || exit 1
export ALSOFT_DRIVERS=null
net_start_host host 127.0.0.1 "$WORK/host" --autosave 0 || exit 1

wait_for() {
    local i
    for i in $(seq $(($2 * 10))); do eval "$1" && return 0; sleep 0.1; done
    return 1
}
# click X Y: the left button at window pixel X Y (the window is 1280 x 720, the
# menus' own layout, so a widget's place is its canvas place from the centre).
click() {
    xdotool mousemove --window "$WIN" "$1" "$2" click 1
    sleep 0.4
}

SDL_VIDEODRIVER=x11 "$GAME" --data-dir "$WORK/xena" --width 1280 --height 720 >"$WORK/game.out" 2>"$WORK/game.err" &
GAME_PID=$!
WIN="$(timeout 30 xdotool search --sync --name '^Cubeclaw$' | head -n 1)"
[ -n "$WIN" ] || { fail "no game window came up: $(tail -n 5 "$WORK/game.err")"; exit 1; }
wait_for 'grep -q "scene ready: scene_mainmenu" "$WORK/game.err"' 30 || fail "the title never came up"
xdotool windowfocus "$WIN" 2>/dev/null
sleep 1
# Let the advert's half second and the title's first frames pass.
click 640 430    # Play together
click 730 215    # the address field
xdotool type --delay 30 "127.0.0.1:$PORT"
click 730 260    # the name field
xdotool type --delay 30 "xena"
xdotool key BackSpace
xdotool type --delay 30 "o"
xdotool key Return
wait_for 'grep -q "play together: joined" "$WORK/game.err"' 20 ||
    fail "the game did not join: $(grep -i 'play together' "$WORK/game.err")"
grep -q "play together: joining 127.0.0.1:$PORT as xeno" "$WORK/game.err" ||
    fail "what was typed did not reach the fields: $(grep 'play together' "$WORK/game.err")"
wait_for 'grep -q "player xeno joined" "$WORK/host.log"' 10 || fail "the host never saw xeno: $(cat "$WORK/host.log")"
signal_job TERM "$GAME_PID"
wait "$GAME_PID"
GAME_PID=""
exit "$FAILED"
