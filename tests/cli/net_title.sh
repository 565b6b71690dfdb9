#!/bin/bash
# Play together from the title, on loopback: the game's own window takes a host's
# address and a name typed into its fields and goes into the host's world; the next
# start has both back from the settings store; a join the host refuses comes back to
# the title saying why.
# $1 = cubeclaw-world, $2 = cubeclaw (the host is built beside them).
set -u
. "$(dirname "$0")/lib/net_loopback.sh" net-title "$2"

echo hunter2 >"$WORK/password"
net_start_host host 127.0.0.1 "$WORK/host" --autosave 0 --password-file "$WORK/password" || exit 1

# A bad address is said in the window, which stays; then the typed address, name and
# password join (Return presses Join); the address and name are kept.
cat >"$WORK/typed.txt" <<EOF
frames 3
expect scene scene_mainmenu
click btnPlayTogether
frames 2
expect shown wndPlayTogether
click txtJoinAddress
type 127.0.0.1
click txtJoinName
type ann
click btnJoin
frames 2
expect text lblPlayTogetherStatus The address is the host's HOST:PORT
expect scene scene_mainmenu
click txtJoinAddress
type :$PORT
click txtJoinPassword
type hunter2
key Return tap
frames 3
expect scene scene_game
expect log play together: joined 127.0.0.1:$PORT as ann
expect setting net.lastAddress 127.0.0.1:$PORT
expect setting net.lastName ann
wait 1
quit
EOF
run_game typed "$WORK/ann"
script_ok typed
grep -q "player ann joined" "$WORK/host.log" || fail "the host never saw ann: $(cat "$WORK/host.log")"

# The next start has the address and name but not the password: the host refuses,
# and the title says why.
cat >"$WORK/refused.txt" <<EOF
frames 3
click btnPlayTogether
frames 2
click btnJoin
frames 5
expect log play together: joining 127.0.0.1:$PORT as ann
expect scene scene_mainmenu
expect log refused the player: wrong password
expect hidden wndPlayTogether
frames 2
expect shown btnNetMessageOk
click btnNetMessageOk
frames 3
expect hidden btnNetMessageOk
quit
EOF
run_game refused "$WORK/ann"
script_ok refused

# Host from the title: an empty slot cannot be hosted (said in the window); slot 1,
# with a world, is hosted beside the game, which plays in it; a bot joins the game's
# host, and when the game quits its host saves the slot under the game's own lock.
mkdir -p "$WORK/hana/slot1"
"$1" new --seed 3 "$WORK/hana/slot1/world.dat" >"$WORK/new.out" 2>&1 || fail "no world made: $(cat "$WORK/new.out")"
FREE="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
cat >"$WORK/hosting.txt" <<EOF
frames 3
click btnPlayTogether
frames 2
click txtJoinName
type hana
click txtHostPort
key Backspace tap
key Backspace tap
key Backspace tap
key Backspace tap
key Backspace tap
type $FREE
click btnHostSlot2
frames 2
expect text lblPlayTogetherStatus Slot 2 has no world yet
click btnHostSlot1
frames 3
expect scene scene_game
expect log play together: hosting slot 1 beside the game on port $FREE
expect log play together: joined 127.0.0.1:$FREE as hana
screenshot $WORK/hosting.png
within 30 expect log play together: bob is here
within 30 expect log play together: bob left
quit
EOF
run_game hosting "$WORK/hana" &
GAME_PID=$!
for _ in $(seq 150); do [ -f "$WORK/hosting.png" ] && break; sleep 0.1; done
"$BIN/cubeclaw-bot" --join "127.0.0.1:$FREE" --name bob --seconds 1 >"$WORK/bob.out" 2>"$WORK/bob.err" ||
    fail "the bot did not get into the game's host: $(cat "$WORK/bob.err")"
wait "$GAME_PID"
script_ok hosting
grep -q "player bob joined" "$WORK/hosting.err" || fail "the game's host never saw bob"
SAVED="$(sed -n 's/.*slot 1 saved (closing), world hash //p' "$WORK/hosting.err")"
[ -n "$SAVED" ] || fail "the game's host did not save slot 1: $(grep -i 'slot 1' "$WORK/hosting.err")"
[ "$(sed -n 's/^cells //p' "$WORK/bob.out")" = "$SAVED" ] || fail "bob's world differs from what the game's host saved ($SAVED)"
exit "$FAILED"
