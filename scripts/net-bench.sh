#!/usr/bin/env bash
# The play-together figures: bot players moving and editing against one host on
# loopback, everything pinned to two cores, and what the host and the bots measured.
#
#   scripts/net-bench.sh [--players N] [--seconds S] [--cores LIST] [BUILD_DIR]
#
# Defaults: 32 players for 120 s on cores 0,1, build/check. Prints the host's frame
# time (players' messages and its tick per 50 ms period, p50/p99), the traffic per
# player in play (bytes a second down and up, WebSocket frames), the time from
# connecting to the whole world in on an idle host and on the loaded one, and whether
# every copy of the world ended equal to the host's. Exit 1 when the copies disagree.
set -u
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PLAYERS=32 PLAY=120 CORES=0,1 BUILD="$ROOT/build/check"
while [ $# -gt 0 ]; do
    case "$1" in
        --players) PLAYERS="$2"; shift 2 ;;
        --seconds) PLAY="$2"; shift 2 ;;
        --cores) CORES="$2"; shift 2 ;;
        *) BUILD="$1"; shift ;;
    esac
done
BIN="$BUILD"
[ -x "$BIN/cubeclaw-server" ] && [ -x "$BIN/cubeclaw-bot" ] || { echo "net-bench: build cubeclaw-server and cubeclaw-bot in $BUILD first" >&2; exit 2; }
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-net-bench.XXXXXX")"
trap '[ -n "$HOST_PID" ] && signal_job KILL "$HOST_PID"; rm -rf "$WORK"' EXIT
. "$ROOT/tests/cli/lib/kit.sh"
. "$ROOT/tests/cli/lib/net_kit.sh"
HOST_RUN="taskset -c $CORES"
BOT_RUN="taskset -c $CORES"
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
maxof() { sort -n | tail -n 1; }

net_start_host bench 127.0.0.1 "$WORK/data" --autosave 30 || exit 1
net_bot idle "127.0.0.1:$PORT" 999 0.2
net_bot watcher "127.0.0.1:$PORT" 0 "$((PLAY + 4))" --watch &
WATCHER=$!
net_await_ready watcher
PIDS=() NAMES=()
for i in $(seq "$PLAYERS"); do
    net_bot "bot$i" "127.0.0.1:$PORT" "$i" "$PLAY" &
    PIDS+=($!) NAMES+=("bot$i")
done
sleep "$((PLAY / 2))"
net_bot late "127.0.0.1:$PORT" 998 0.2
wait "${PIDS[@]}" "$WATCHER"
net_stop_host bench
net_agree bench watcher "${NAMES[@]}"

echo "net-bench: $PLAYERS players for $PLAY s on cores $CORES"
sed -n 's/.*\(frame (messages.*\)/host \1/p; s/.*\(cpu per 50 ms.*\)/host \1/p; s/.*\(traffic per player.*\)/host \1 (world downloads included)/p' "$WORK/bench.log"
for b in "${NAMES[@]}"; do figure "$b" traffic 1; done >"$WORK/down"
for b in "${NAMES[@]}"; do figure "$b" traffic 2; done >"$WORK/up"
for b in "${NAMES[@]}"; do figure "$b" ready; done >"$WORK/ready"
echo "traffic per player in play: down median $(median <"$WORK/down") B/s, max $(maxof <"$WORK/down") B/s; up median $(median <"$WORK/up") B/s, max $(maxof <"$WORK/up") B/s"
echo "join to world in: idle host $(figure idle ready) ms; $PLAYERS at once median $(median <"$WORK/ready") ms, max $(maxof <"$WORK/ready") ms; one more into the loaded game $(figure late ready) ms"
sed -n 's/.*\(creatures: .*\)/host \1/p' "$WORK/bench.log"
echo "edit round trip (place to answer) median over bots $(for b in "${NAMES[@]}"; do figure "$b" edit-rtt; done | median) ms"
# goal WHAT VALUE LIMIT UNIT: one line beside the goal, ok or over.
goal() { awk -v w="$1" -v v="$2" -v l="$3" -v u="$4" 'BEGIN { printf "goal %-34s %10s %-4s (goal <= %s): %s\n", w, v, u, l, (v != "" && v + 0 <= l + 0) ? "ok" : "over" }'; }
goal "host frame p99, $PLAYERS players" "$(sed -n 's/.*frame (messages.* p99 \([0-9.]*\) ms, max.* with no join.*/\1/p' "$WORK/bench.log")" 16 ms
goal "traffic down per player (max)" "$(maxof <"$WORK/down")" 20000 B/s
goal "traffic up per player (max)" "$(maxof <"$WORK/up")" 5000 B/s
goal "join to world in (slowest)" "$(printf '%s\n' "$(figure idle ready)" "$(figure late ready)" "$(maxof <"$WORK/ready")" | maxof)" 1000 ms
if [ "$FAILED" = 0 ]; then
    echo "divergence: none ($PLAYERS copies and the watcher's equal the host's world; ${NET_EDITS} edits confirmed, as many told to the watcher; ${NET_KILLS} creatures beaten, as many answered to the bots and told to the watcher)"
else
    echo "divergence: FOUND (see above)"
fi
exit "$FAILED"
