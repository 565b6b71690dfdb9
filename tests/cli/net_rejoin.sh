#!/bin/bash
# The game rides out its host going away, on loopback: the host is stopped (SIGTERM,
# it saves) and started again on the same port under a playing game, which shows
# "reconnecting", keeps playing what it has, holds the edits made meanwhile, and once
# back in has every cell the host kept, is not dropped and edits on. A host killed
# (kill -9) leaves the game playing, trying to get back in, until the player quits.
# (The bound on those tries is net::Rejoin's, tested in the suite.)
# $1 = cubeclaw-world, $2 = cubeclaw (the host is built beside them).
set -u
. "$(dirname "$0")/lib/net_loopback.sh" net-rejoin "$2"

net_start_host host 127.0.0.1 "$WORK/host" --autosave 0 || exit 1

# Stone on the ground behind (as in net_join); then the host goes. While it is away
# the claws strike the ground ahead (held: nothing reaches anyone, and what showed goes
# back); back in, the stone is there and another goes down beside the player. At the
# end the game's world is the host's, cell for cell, and not the one it restarted with.
cat >"$WORK/ann.txt" <<EOF
frames 3
expect log play together: joined
wait 1
key 2 tap
look 180 45
wait 1
mouse 0 down
wait 0.6
mouse 0 up
wait 1.5
expect block 64 18 40 2
screenshot $WORK/placed.png
wait 1
expect log play together: lost the connection to the host at 127.0.0.1:$PORT
key 1 tap
look 0 45
mouse 0 down
wait 1.5
mouse 0 up
wait 6
expect log play together: back in the world of 127.0.0.1:$PORT
expect scene scene_game
expect block 64 18 40 2
key 2 tap
look 90 45
wait 1
mouse 0 down
wait 0.6
mouse 0 up
wait 2
quit
EOF
run_game ann "$WORK/ann" --join "127.0.0.1:$PORT" --name ann --jitter 5 &
GAME_PID=$!
for _ in $(seq 150); do [ -f "$WORK/placed.png" ] && break; sleep 0.1; done
[ -f "$WORK/placed.png" ] || fail "the game never placed its stone: $(grep '^script:' "$WORK/ann.err")"
net_stop_host host
sleep 1
net_start_host again 127.0.0.1 "$WORK/host" --autosave 0 --port "$PORT" || exit 1
wait "$GAME_PID"
script_ok ann
grep -q "saved (closing)" "$WORK/host.log" || fail "the first host did not save: $(tail -n 5 "$WORK/host.log")"
grep -q "player ann joined" "$WORK/again.log" || fail "ann never came back: $(cat "$WORK/again.log")"
grep -E "refused|dropped" "$WORK/again.log" && fail "the host refused some of ann's play after the return"
net_stop_host again
FIRST="$(sed -n 's/.*saved (closing), world hash //p' "$WORK/host.log")"
LAST="$(sed -n 's/.*saved (closing), world hash //p' "$WORK/again.log")"
GAME_CELLS="$(sed -n 's/.*play together: cells //p' "$WORK/ann.err" | tail -n 1)"
[ -n "$LAST" ] && [ "$LAST" = "$GAME_CELLS" ] || fail "the game's world ($GAME_CELLS) is not the host's ($LAST)"
[ "$LAST" != "$FIRST" ] || fail "nothing the game did after the return reached the host ($LAST)"
net_start_host third 127.0.0.1 "$WORK/host" --autosave 0 || exit 1

# A host that dies and stays away: the game plays on, still in the host's world.
cat >"$WORK/gone.txt" <<EOF
frames 3
expect log play together: joined
screenshot $WORK/in.png
wait 3
expect log play together: lost the connection
expect scene scene_game
key W down
wait 1
key W up
expect scene scene_game
quit
EOF
run_game gone "$WORK/gone" --join "127.0.0.1:$PORT" --name bea &
GAME_PID=$!
for _ in $(seq 150); do [ -f "$WORK/in.png" ] && break; sleep 0.1; done
signal_job KILL "$HOST_PID"
wait "$HOST_PID" 2>/dev/null
HOST_PID=""
wait "$GAME_PID"
script_ok gone
exit "$FAILED"
