#!/bin/bash
# Play together across a faulty network, between test hosts in network namespaces
# this script makes (and removes on any exit): a host in one, the players in another,
# joined by a bridge in a third. 1. 150 +- 50 ms delay each way (a vde wirefilter on
# the host's link); 2. a 10 s partition (nftables drops in the host's namespace) that
# heals; 3. kill -9 of the host mid-game and a new host on the slot. After each, every
# copy of the world equals the host's, and the edits the bots had confirmed are the
# ones the host told its watcher of (a bot on the host's own side of the network).
# Prints the round trip under delay and the time to resync after the partition.
# Needs root; says "skipped: ..." and passes where namespaces cannot be made.
# $1 = cubeclaw-world, $2 = cubeclaw (the host and the bot are built beside them).
set -u
TOOL="$1"
BIN="$(dirname "$2")"
skip() {
    echo "skipped: $*"
    exit 0
}
[ "$(id -u)" = 0 ] || skip "making network namespaces needs root"
for t in ip nft vde_switch wirefilter setsid; do
    command -v "$t" >/dev/null || skip "$t is not installed (scripts/deps.sh: CUBECLAW_NET_TEST_PACKAGES)"
done
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-net-faults.XXXXXX")"
P="ccf$$"
NS_NET="$P-net" NS_HOST="$P-host" NS_PLAY="$P-play"
HOST_ADDR=10.211.7.1 PLAY_ADDR=10.211.7.2
HOST_PID=""

cleanup() {
    local ns pid
    [ -n "$HOST_PID" ] && signal_job KILL "$HOST_PID"
    for ns in "$NS_NET" "$NS_HOST" "$NS_PLAY"; do
        for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$pid" 2>/dev/null; done
    done
    sleep 0.2
    for ns in "$NS_NET" "$NS_HOST" "$NS_PLAY"; do ip netns del "$ns" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/kit.sh"
. "$(dirname "$0")/lib/net_kit.sh"

# The host's veth ends in the bridge namespace either on the players' bridge br0
# (a plain link) or on brh, which a vde hub with a wirefilter joins to br0.
make_network() {
    local ns
    for ns in "$NS_NET" "$NS_HOST" "$NS_PLAY"; do ip netns add "$ns" && ip -n "$ns" link set lo up || return 1; done
    ip -n "$NS_NET" link add br0 type bridge && ip -n "$NS_NET" link add brh type bridge &&
        ip -n "$NS_NET" link set br0 up && ip -n "$NS_NET" link set brh up &&
        ip link add h0 netns "$NS_HOST" type veth peer name h1 netns "$NS_NET" &&
        ip link add p0 netns "$NS_PLAY" type veth peer name p1 netns "$NS_NET" &&
        ip -n "$NS_NET" link set h1 master br0 up && ip -n "$NS_NET" link set p1 master br0 up &&
        ip -n "$NS_NET" tuntap add ta mode tap && ip -n "$NS_NET" tuntap add tb mode tap &&
        ip -n "$NS_NET" link set ta master brh up && ip -n "$NS_NET" link set tb master br0 up &&
        ip -n "$NS_HOST" addr add "$HOST_ADDR/24" dev h0 && ip -n "$NS_HOST" link set h0 up &&
        ip -n "$NS_PLAY" addr add "$PLAY_ADDR/24" dev p0 && ip -n "$NS_PLAY" link set p0 up || return 1
    # Static neighbours: no address lookups through the delay.
    local hmac pmac
    hmac="$(ip -n "$NS_HOST" -o link show h0 | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')"
    pmac="$(ip -n "$NS_PLAY" -o link show p0 | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')"
    ip -n "$NS_HOST" neigh replace "$PLAY_ADDR" lladdr "$pmac" dev h0 nud permanent &&
        ip -n "$NS_PLAY" neigh replace "$HOST_ADDR" lladdr "$hmac" dev p0 nud permanent
}
make_network >"$WORK/network.log" 2>&1 || skip "cannot make network namespaces here: $(tail -n 1 "$WORK/network.log")"

WIRE_PGID=""
delay_on() {  # delay_on MS+JITTER
    ip -n "$NS_NET" link set h1 master brh || return 1
    ip netns exec "$NS_NET" vde_switch --daemon --hub --tap ta --sock "$WORK/hub" -p "$WORK/hub.pid" \
        </dev/null >"$WORK/hub.log" 2>&1 || return 1
    for _ in $(seq 50); do [ -S "$WORK/hub/ctl" ] && break; sleep 0.1; done
    ip netns exec "$NS_NET" setsid -f sh -c "echo \$\$ >'$WORK/wire.pid'; sleep infinity | wirefilter -v '$WORK/hub:tap://tb' -d $1" \
        </dev/null >"$WORK/wire.log" 2>&1
    for _ in $(seq 50); do [ -s "$WORK/wire.pid" ] && break; sleep 0.1; done
    WIRE_PGID="$(cat "$WORK/wire.pid")"
}
delay_off() {
    [ -n "$WIRE_PGID" ] && kill -- "-$WIRE_PGID" 2>/dev/null
    [ -s "$WORK/hub.pid" ] && kill "$(cat "$WORK/hub.pid")" 2>/dev/null
    WIRE_PGID=""
    ip -n "$NS_NET" link set h1 master br0
}
partition() {
    ip netns exec "$NS_HOST" nft -f - <<EOF
table inet ccfault {
    chain in { type filter hook input priority 0; policy accept; ip saddr $PLAY_ADDR drop; }
    chain out { type filter hook output priority 0; policy accept; ip daddr $PLAY_ADDR drop; }
}
EOF
}
heal() { ip netns exec "$NS_HOST" nft delete table inet ccfault; }

HOST_RUN="ip netns exec $NS_HOST"
# play NAME SECONDS [FLAG...]: the watcher on the host's side, and three players
# across the network, in the background; PIDS, NAMES set.
play() {
    local name="$1" seconds="$2" i
    shift 2
    BOT_RUN="ip netns exec $NS_HOST" net_bot "$name-watcher" "$HOST_ADDR:$PORT" 0 "$((seconds + 2))" --watch "$@" &
    PIDS=($!) NAMES=()
    net_await_ready "$name-watcher"
    for i in 1 2 3; do
        BOT_RUN="ip netns exec $NS_PLAY" net_bot "$name$i" "$HOST_ADDR:$PORT" "$i" "$seconds" "$@" &
        PIDS+=($!) NAMES+=("$name$i")
    done
}

# 1. Delay both ways: the players ride it; nothing diverges.
delay_on 150+50 || fail "the delay did not start: $(cat "$WORK/hub.log" "$WORK/wire.log")"
net_start_host slow "$HOST_ADDR" "$WORK/data" --autosave 0 || exit 1
play slow 12
wait "${PIDS[@]}"
net_stop_host slow
net_agree slow slow-watcher "${NAMES[@]}"
RTT="$(for b in "${NAMES[@]}"; do figure "$b" edit-rtt; done | sort -n | sed -n 2p)"
echo "delay: median place-to-answer round trip ${RTT:-?} ms under play; refusals in the host's log: $(grep -c refused "$WORK/slow.log") $(sed -n 's/.*refused \(.*\) from .*/(\1)/p' "$WORK/slow.log" | sort | uniq -c | tr -s ' \n' ' ')"
# The wire really was slow (a floor, so no slower machine fails it).
awk -v r="${RTT:-0}" 'BEGIN { exit !(r >= 150) }' || fail "the round trip ${RTT:-?} ms shows no delay"
delay_off

# 2. A 10 s partition, then healing: the players ride it out (or join again) and catch up.
net_start_host cut "$HOST_ADDR" "$WORK/data" --autosave 0 || exit 1
play cut 22 --reconnect
sleep 5
partition || fail "the partition did not start"
sleep 10
heal || fail "the partition did not heal"
HEALED="$(date +%s.%N)"
wait "${PIDS[@]}"
net_stop_host cut
net_agree cut cut-watcher "${NAMES[@]}"
for b in "${NAMES[@]}"; do
    s="$(figure "$b" silence)"
    awk -v s="${s:-0}" 'BEGIN { exit !(s >= 9000) }' || fail "$b heard the host all along (longest silence ${s:-?} ms): no partition"
    r="$(figure "$b" resynced)"
    echo "partition: $b silent ${s:-?} ms, rejoins $(figure "$b" rejoins), resynced $(awk -v r="${r:-0}" -v h="$HEALED" 'BEGIN { if (r > 0) printf "%.0f ms after healing", (r - h) * 1000; else print "never" }')"
    [ -n "$r" ] || fail "$b never had an edit answered after the partition"
done

# 2b. The game itself across the same partition: it holds its moves while the host is
# silent, and its claws leave the cells alone then (a break shown but never heard of
# would be undone on healing: an edit lost); it is not dropped when the link heals,
# its claws break again, and its world ends as the host's.
net_start_host gamecut "$HOST_ADDR" "$WORK/gamecut-data" --autosave 0 || exit 1
# The claws aim at the ground cell just ahead, 64 17 43, which takes about five
# seconds of strikes (as in net_join.sh). The claws strike all through the silence,
# however long the game's frames take under load; a break shown and undone would
# still have sounded.
cat >"$WORK/gamer.txt" <<EOF
frames 3
expect log play together: joined
wait 1
key 1 tap
expect block 64 17 43 1
look 0 60
within 20 expect log play together: nothing from the host at $HOST_ADDR:$PORT
mouse 0 down
within 30 expect log play together: the host at $HOST_ADDR:$PORT is heard again
mouse 0 up
expect block 64 17 43 1
expect sound block_break 0
expect log play together: the player's edits wait until the host hears again
mouse 0 down
wait 6
mouse 0 up
wait 0.5
expect block 64 17 43 0
expect sound block_break 1
expect scene scene_game
quit
EOF
ip netns exec "$NS_PLAY" env HOME="$HOME" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true \
    "$2" --headless --fixed-dt 0.02 --seed 7 --data-dir "$WORK/gamer" --script "$WORK/gamer.txt" \
    --join "$HOST_ADDR:$PORT" --name gamer >"$WORK/gamer.out" 2>"$WORK/gamer.err" &
GAMER=$!
for _ in $(seq 100); do grep -q "play together: joined" "$WORK/gamer.err" 2>/dev/null && break; sleep 0.1; done
sleep 3
partition || fail "the partition did not start"
sleep 10
heal || fail "the partition did not heal"
wait "$GAMER"
echo $? >"$WORK/gamer.rc"
net_stop_host gamecut
script_ok gamer || { grep -E "together|script" "$WORK/gamer.err" | head -20; false; }
grep "player gamer left" "$WORK/gamecut.log" | grep -qv "(left)" && fail "the host dropped the game: $(grep 'gamer left' "$WORK/gamecut.log")"
[ "$(sed -n 's/.*play together: cells //p' "$WORK/gamer.err" | tail -n 1)" = "$(host_hash gamecut)" ] ||
    fail "the game's world differs from the host's after the partition"
echo "partition, the game: $(grep -c 'from gamer' "$WORK/gamecut.log") of its messages refused on healing, $(sed -n 's/.*\(heard again after [0-9.]* s\).*/\1/p' "$WORK/gamer.err")"
# 3. kill -9 of the host mid-game, between autosaves: the slot reads whole, a new host
# serves it on the same port, the players join it again.
net_start_host doomed "$HOST_ADDR" "$WORK/data" --autosave 1 || exit 1
KEEP_PORT="$PORT"
play doom 12 --reconnect
for _ in $(seq 60); do grep -q "saved (autosave)" "$WORK/doomed.log" && break; sleep 0.1; done
sleep 4.5
kill -9 "$HOST_PID"
wait "$HOST_PID" 2>/dev/null
HOST_PID=""
"$TOOL" stats "$WORK/data/slot1/world.dat" >"$WORK/stats" 2>&1 || fail "the world after kill -9 does not read: $(cat "$WORK/stats")"
net_start_host reborn "$HOST_ADDR" "$WORK/data" --autosave 0 --port "$KEEP_PORT" || exit 1
wait "${PIDS[@]}"
net_stop_host reborn
H="$(host_hash reborn)"
for b in "${NAMES[@]}"; do
    [ "$(cat "$WORK/$b.rc")" = 0 ] || { fail "$b exited $(cat "$WORK/$b.rc"): $(cat "$WORK/$b.err")"; continue; }
    [ "$(figure "$b" rejoins)" -ge 1 ] || fail "$b never joined the new host"
    [ "$(figure "$b" cells)" = "$H" ] || fail "$b's world $(figure "$b" cells) differs from the new host's $H"
done
grep -q "saved (autosave)" "$WORK/doomed.log" || fail "the host made no autosave before it was killed"

if [ "$FAILED" = 0 ]; then echo "net faults: all checks passed"; fi
exit "$FAILED"
