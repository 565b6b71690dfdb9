#!/bin/bash
# Load on loopback: a watcher and eight bot players who walk, strike and place for 20
# seconds against one host; at the end every copy of the world equals the host's
# cell for cell and every edit a bot had confirmed reached the others exactly once.
# (The goals' run, 32 players for two minutes with the figures, is scripts/net-bench.sh.)
# $1 = cubeclaw-world, $2 = cubeclaw (the host and the bot are built beside them).
set -u
. "$(dirname "$0")/lib/net_loopback.sh" net-load "$2"
BOTS=8
SECONDS_OF_PLAY=20

net_start_host load 127.0.0.1 "$WORK/data" --autosave 5 || exit 1
net_bot watcher "127.0.0.1:$PORT" 0 "$((SECONDS_OF_PLAY + 2))" --watch &
WATCHER=$!
net_await_ready watcher
PIDS=()
NAMES=()
for i in $(seq "$BOTS"); do
    # One of them goes after the enemies wherever they are: the others meet one only
    # when it comes close, which a slow machine's 20 s may not bring.
    hunt=()
    [ "$i" = 1 ] && hunt=(--hunt enemy)
    net_bot "bot$i" "127.0.0.1:$PORT" "$i" "$SECONDS_OF_PLAY" "${hunt[@]}" &
    PIDS+=($!)
    NAMES+=("bot$i")
done
wait "${PIDS[@]}" "$WATCHER"
net_stop_host load
net_agree load watcher "${NAMES[@]}"
[ "${NET_EDITS:-0}" -ge "$BOTS" ] || fail "the bots made only ${NET_EDITS:-0} edits in $SECONDS_OF_PLAY s"
for b in "${NAMES[@]}"; do
    [ "$(grep '^start ' "$WORK/$b.out")" != "$(grep '^end ' "$WORK/$b.out" | sed 's/^end/start/')" ] || fail "$b never moved"
done
[ "${NET_KILLS:-0}" -ge 1 ] || fail "the bots beat no creature in $SECONDS_OF_PLAY s"
grep -q "saved (autosave)" "$WORK/load.log" || fail "the host made no autosave under load"
grep -q "refused" "$WORK/load.log" && fail "the host refused honest players: $(grep refused "$WORK/load.log" | head -n 3)"
grep "frame (messages" "$WORK/load.log"
if [ "$FAILED" = 0 ]; then echo "net load: $BOTS players, ${NET_EDITS} edits, ${NET_KILLS} creatures beaten, all copies equal the host's"; fi
exit "$FAILED"
