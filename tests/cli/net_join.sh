#!/bin/bash
# The game itself in a host's world, on loopback: a headless game joins with a
# script, breaks a cell with the claws and places stone; a bot and a second game see
# both edits through the host, and the host's saved world is the one they saw; the
# first player leaves and, joining again, stands where they left; a join the host
# refuses goes back to the title with the reason.
# $1 = cubeclaw-world, $2 = cubeclaw (the host and the bot are built beside them).
set -u
. "$(dirname "$0")/lib/net_loopback.sh" net-join "$2"
# start_host LOG [FLAG...]: the host of slot 1 in $WORK/host on a free loopback port.
start_host() {
    local log="$1"
    shift
    net_start_host "$log" 127.0.0.1 "$WORK/host" --autosave 0 "$@" || exit 1
}
start_host host

# join NAME DATA [FLAG...]: the game on script $WORK/NAME.txt in the host's world.
join() {
    local name="$1" data="$2"
    shift 2
    run_game "$name" "$data" --join "127.0.0.1:$PORT" "$@"
}

# The host puts a new player on the ground at 64 17.52 42, facing +z, with nothing in
# hand. A stone goes onto the ground behind; then the claws break the ground cell
# just ahead, 64 17 43 (five seconds of strikes; the cell beyond it is air from the
# start, so only this one shows a break). Both show at once; the dirt dropped is the host's,
# and walking into the hole picks it up: the host's inventory shows in the game's.
cat >"$WORK/alice.txt" <<EOF
frames 3
expect scene scene_game
expect log play together: joined
wait 1
expect near 64 17.52 42 0.1
expect inventory 0 0 0
key 2 tap
look 180 45
wait 1
mouse 0 down
wait 0.6
mouse 0 up
wait 1.5
expect block 64 18 40 2
key 1 tap
expect block 64 17 43 1
look 0 60
wait 0.5
mouse 0 down
wait 5
mouse 0 up
wait 0.5
expect block 64 17 43 0
look 0 0
key W down
wait 0.6
key W up
wait 1
expect inventory 0 1 1
quit
EOF
join alice "$WORK/alice" --name alice
script_ok alice
grep -q "player alice left (left)" "$WORK/host.log" || fail "the host never said alice left: $(cat "$WORK/host.log")"
grep -q "refused" "$WORK/host.log" && fail "the host refused some of alice's play: $(grep refused "$WORK/host.log")"

# Another player sees both edits: a bot's copy of the world, and a second game
# whose whole world ends equal to the bot's.
"$BIN/cubeclaw-bot" --join "127.0.0.1:$PORT" --name bob --seconds 0 >"$WORK/bob.out" 2>"$WORK/bob.err" ||
    fail "the bot did not play: $(cat "$WORK/bob.err")"
# carol, at uneven frame times, meets alice as she comes back: each sees the other
# join; the host puts alice where she left, not at the spawn, with her dirt. dora,
# new too, joins while carol stands on the spawn: the host puts her 3 cells aside, on
# the ground, and each sees the other's body and name there.
cat >"$WORK/carol.txt" <<EOF
frames 3
expect log play together: joined
wait 0.5
expect block 64 17 43 0
expect block 64 18 40 2
look 0 20
wait 2
expect log play together: alice is here
screenshot $WORK/carol.png
within 20 expect log play together: dora is here
look 90 10
within 5 expect player dora seen
look 270 10
expect player dora unseen
look 90 10
wait 3
quit
EOF
cat >"$WORK/dora.txt" <<EOF
frames 3
expect log play together: joined
expect log play together: carol is here
look 270 -5
within 5 expect player carol seen
wait 1
quit
EOF
cat >"$WORK/alice2.txt" <<EOF
frames 3
expect log play together: joined
expect log play together: carol is here
wait 1
expect block 64 18 40 2
expect inventory 0 1 1
wait 3
quit
EOF
join carol "$WORK/carol" --name carol --jitter 5 &
CAROL=$!
for _ in $(seq 100); do grep -q "play together: joined" "$WORK/carol.err" 2>/dev/null && break; sleep 0.1; done
join alice2 "$WORK/alice" --name alice
join dora "$WORK/dora" --name dora
wait "$CAROL"
script_ok carol
script_ok alice2
script_ok dora
placed() { sed -n 's/.*player placed by the host at \([-0-9.]* [-0-9.]* [-0-9.]*\).*/\1/p' "$WORK/$1.err"; }
echo "$(placed carol) $(placed dora)" | awk '{ d = sqrt(($1 - $4) ^ 2 + ($3 - $6) ^ 2); exit !(NF == 6 && d >= 2.9) }' ||
    fail "carol ($(placed carol)) and dora ($(placed dora)) were not put apart"
LEFT="$(sed -n 's/.*play together: left 127.0.0.1:[0-9]* at //p' "$WORK/alice.err")"
BACK="$(sed -n 's/.*player placed by the host at \([-0-9.]* [-0-9.]* [-0-9.]*\).*/\1/p' "$WORK/alice2.err")"
[ -n "$LEFT" ] && [ "$LEFT" = "$BACK" ] || fail "alice came back at '$BACK', not where she left ('$LEFT')"
case "$LEFT" in "64.00 17.52 42.00" | "") fail "alice never moved away from the spawn ('$LEFT')" ;; esac

# A join the game cannot make (a name too long) goes back to the title, saying why,
# and never reaches the host.
cat >"$WORK/refused.txt" <<EOF
frames 5
expect scene scene_mainmenu
expect log cannot join as "abcdefghijklmnopqrstuvwxyz": a name is 1 to 16
quit
EOF
join refused "$WORK/refused" --name abcdefghijklmnopqrstuvwxyz
script_ok refused
grep -q "abcdefghijklmnopqrstuvwxyz" "$WORK/host.log" && fail "a name the game refuses reached the host"

cells_of() { sed -n 's/.*play together: cells //p' "$WORK/$1.err" | tail -n 1; }
B="$(sed -n 's/^cells //p' "$WORK/bob.out")"
[ -n "$B" ] && [ "$(cells_of carol)" = "$B" ] || fail "carol's world ($(cells_of carol)) differs from the bot's ($B)"

# Two bots walk, break and place for four seconds while a game watches: at the end
# the game's world, theirs and the host's are equal cell for cell.
cat >"$WORK/frank.txt" <<EOF
frames 3
expect log play together: joined
look 0 10
wait 9
quit
EOF
BOTS=""
for b in dave:4 erin:5; do
    "$BIN/cubeclaw-bot" --join "127.0.0.1:$PORT" --name "${b%%:*}" --seed "${b##*:}" --seconds 4 \
        >"$WORK/${b%%:*}.out" 2>"$WORK/${b%%:*}.err" &
    BOTS="$BOTS $!"
done
join frank "$WORK/frank" --name frank
wait $BOTS
script_ok frank
kill -TERM "$HOST_PID"
wait "$HOST_PID"
HOST_PID=""
H="$(sed -n 's/.*saved (closing), world hash //p' "$WORK/host.log" | tail -n 1)"
[ -n "$H" ] && [ "$H" != "$B" ] || fail "the bots changed nothing ($H)"
for who in dave erin; do
    [ "$(sed -n 's/^cells //p' "$WORK/$who.out")" = "$H" ] || fail "$who's world differs from the host's ($H): $(cat "$WORK/$who.err")"
done
[ "$(cells_of frank)" = "$H" ] || fail "the game's world ($(cells_of frank)) differs from the host's ($H)"
"$1" stats "$WORK/host/slot1/world.dat" >"$WORK/stats" 2>&1 || fail "the host's saved world does not read: $(cat "$WORK/stats")"

# A restarted host, now with a password, serves the same world: a wrong password is
# refused in words; with the right one (from a file) the edits are there, and when the
# host dies under the player (kill -9) the game plays on, saying the connection was
# lost, and tries to get back in (net_rejoin follows that through).
echo hunter2 >"$WORK/password"
start_host restarted --password-file "$WORK/password"
cat >"$WORK/wrong.txt" <<EOF
frames 5
expect scene scene_mainmenu
expect log refused the player: wrong password
quit
EOF
join wrong "$WORK/alice" --name alice --password hunter3
script_ok wrong
cat >"$WORK/lost.txt" <<EOF
frames 3
expect log play together: joined
expect block 64 17 43 0
expect block 64 18 40 2
screenshot $WORK/checked.png
wait 3
expect scene scene_game
expect log lost the connection to the host
quit
EOF
join lost "$WORK/alice" --name alice --password-file "$WORK/password" &
GAME_PID=$!
# The picture is taken once the edits are seen: then the host goes.
for _ in $(seq 100); do [ -f "$WORK/checked.png" ] && break; sleep 0.1; done
kill -9 "$HOST_PID"
wait "$HOST_PID" 2>/dev/null
HOST_PID=""
wait "$GAME_PID"
script_ok lost

# Nobody listens there now: the join cannot begin, and the title says so.
cat >"$WORK/nobody.txt" <<EOF
frames 5
expect scene scene_mainmenu
expect log could not join the host at 127.0.0.1:$PORT
quit
EOF
join nobody "$WORK/nobody" --name alice
script_ok nobody
exit "$FAILED"
