#!/bin/bash
# Play together through the real programs on loopback: a host and two bot players
# who walk, break and place; both copies and the host's world agree cell for cell;
# the host saves on SIGTERM and a restarted host serves the same world and puts a
# returning player back where they were; a host killed with -9 mid-game leaves a
# slot that reads whole; joins that must be refused are, in plain words.
# $1 = cubeclaw-world, $2 = cubeclaw (the host and the bot are built beside them).
set -u
. "$(dirname "$0")/lib/net_loopback.sh" net-cli "$2"
TOOL="$1"
DATA="$WORK/data"
start_host() {  # start_host NAME [FLAG...]: on slot 1 of $DATA, loopback, a free port
    local name="$1"
    shift
    net_start_host "$name" 127.0.0.1 "$DATA" "$@"
}
stop_host() { net_stop_host "$1"; }
bot() {  # bot NAME SEED SECONDS [FLAG...]
    local name="$1"
    shift
    net_bot "$name" "127.0.0.1:$PORT" "$@"
}
hash_of() { sed -n 's/^cells //p' "$WORK/$1.out"; }
host_hash() { sed -n 's/.*saved (closing), world hash //p' "$WORK/$1.log" | tail -n 1; }

# 1. Two players at once; every copy ends equal to the host's world, and it changed.
start_host first --autosave 0 || exit 1
bot alice 1 4 &
ALICE=$!
bot bob 2 4
wait "$ALICE"
for b in alice bob; do
    [ "$(cat "$WORK/$b.rc")" = 0 ] || fail "$b exited $(cat "$WORK/$b.rc"): $(cat "$WORK/$b.err")"
done
grep -q "player alice joined" "$WORK/first.log" || fail "the host never said alice joined"
grep -q "player bob left (left)" "$WORK/first.log" || fail "the host never said bob left"
stop_host first
H="$(host_hash first)"
[ -n "$H" ] || fail "the host said no world hash when it saved"
[ "$(hash_of alice)" = "$H" ] || fail "alice's world $(hash_of alice) differs from the host's $H"
[ "$(hash_of bob)" = "$H" ] || fail "bob's world $(hash_of bob) differs from the host's $H"
[ -f "$DATA/slot1/world.dat" ] && [ -f "$DATA/slot1/players.dat" ] || fail "the slot's files were not written"
"$TOOL" stats "$DATA/slot1/world.dat" >"$WORK/stats1" 2>&1 || fail "the saved world does not read: $(cat "$WORK/stats1")"
cp "$WORK/alice.out" "$WORK/alice-first.out"
# A world made from the same seed by a host nobody joined: the players changed this one.
"$BIN/cubeclaw-server" --data-dir "$WORK/fresh" --slot 1 --port 0 --address 127.0.0.1 --seed 7 >"$WORK/fresh.log" 2>&1 &
FRESH=$!
for _ in $(seq 100); do grep -q "^listening" "$WORK/fresh.log" && break; sleep 0.1; done
kill -TERM "$FRESH"
wait "$FRESH"
FRESH_HASH="$(host_hash fresh)"
[ -n "$FRESH_HASH" ] && [ "$FRESH_HASH" != "$H" ] || fail "the players' edits did not change the world ($H, new $FRESH_HASH)"

# 2. The restarted host serves the same world; alice comes back where she stopped.
start_host second --autosave 0 || exit 1
bot alice 1 0
stop_host second
[ "$(sed -n 's/^start //p' "$WORK/alice.out")" = "$(sed -n 's/^end //p' "$WORK/alice-first.out")" ] ||
    fail "alice came back at $(sed -n 's/^start //p' "$WORK/alice.out"), not where she left ($(sed -n 's/^end //p' "$WORK/alice-first.out"))"
grep -q "world hash $H" "$WORK/second.log" || fail "the restarted host's world is not the saved one ($H)"

# 3. Refusals in plain words, each through a real connection; the host plays on.
start_host third --autosave 0 --password-file <(echo hunter2) --max-players 1 || exit 1
bot carol 3 6 --password hunter2 &
CAROL=$!
sleep 1
bot dave 4 1 --password wrong
grep -q "refused: wrong password" "$WORK/dave.err" || fail "a wrong password was not refused in words: $(cat "$WORK/dave.err")"
bot erin 5 1 --password hunter2
grep -q "refused: the game is full" "$WORK/erin.err" || fail "a full game was not refused in words: $(cat "$WORK/erin.err")"
[ "$(cat "$WORK/erin.rc")" = 3 ] || fail "a refused player exited $(cat "$WORK/erin.rc"), not 3"
wait "$CAROL"
[ "$(cat "$WORK/carol.rc")" = 0 ] || fail "carol did not play on past the refusals: $(cat "$WORK/carol.err")"
"$BIN/cubeclaw-server" --data-dir "$DATA" --slot 1 --port 0 --address 127.0.0.1 >"$WORK/second-host.log" 2>&1
[ $? = 1 ] && grep -q "in use" "$WORK/second-host.log" || fail "a second host on the folder was not refused: $(cat "$WORK/second-host.log")"
stop_host third

# 4. kill -9 in the middle of play and of autosaves: the slot reads whole, a new host serves it.
start_host fourth --autosave 1 || exit 1
bot frank 6 8 &
FRANK=$!
for _ in $(seq 80); do grep -q "saved (autosave)" "$WORK/fourth.log" && break; sleep 0.1; done
sleep 0.5  # and into the next second of play
kill -9 "$HOST_PID"
wait "$HOST_PID" 2>/dev/null
HOST_PID=""
wait "$FRANK"
grep -q "saved (autosave)" "$WORK/fourth.log" || fail "the host made no autosave in 8 s of play"
"$TOOL" stats "$DATA/slot1/world.dat" >"$WORK/stats4" 2>&1 || fail "the world after kill -9 does not read: $(cat "$WORK/stats4")"
start_host fifth --autosave 0 || exit 1
bot frank 6 0.2
[ "$(cat "$WORK/frank.rc")" = 0 ] || fail "a new host did not serve the slot after kill -9: $(cat "$WORK/frank.err")"
stop_host fifth

if [ "$FAILED" = 0 ]; then echo "net play: all checks passed"; fi
exit "$FAILED"
