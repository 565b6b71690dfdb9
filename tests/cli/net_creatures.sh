#!/bin/bash
# The host's creatures through real connections on loopback: two players see the
# same enemy, one kills it and the other sees it die; two games in one world, and the
# boss one of them strikes with the claws falls for both: both reach the ending; a
# player who dies far from the start comes back there, and the host agrees.
# $1 = cubeclaw-world, $2 = cubeclaw (the host and the bot are built beside them).
set -u
GAME="$2"
BIN="$(dirname "$2")"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-net-creatures.XXXXXX")"
HOST_PID="" BOSS_PID="" ENEMIES_PID=""
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true
. "$(dirname "$0")/lib/net_kit.sh"

# Two hosts at once, to keep the test short: one with the enemies for a hunter, a
# watcher and a player who dies (1 and 3 below), one whose boss two games beat (2).
# The boss stands right ahead of where the host puts a new player (64 17.52 42,
# facing +z).
net_start_host boss 127.0.0.1 "$WORK/boss" --autosave 0 --boss-at 64,17.5,44 --boss-health 10 || exit 1
BOSS_PID="$HOST_PID" BOSS_PORT="$PORT"
net_start_host enemies 127.0.0.1 "$WORK/enemies" --autosave 0 || exit 1
ENEMIES_PID="$HOST_PID" ENEMIES_PORT="$PORT"
trap 'for p in "$BOSS_PID" "$ENEMIES_PID"; do [ -n "$p" ] && signal_job KILL "$p"; done; rm -rf "$WORK"' EXIT

# 2. alice strikes the boss with the claws once bob is there; bob only stands beside
# her (the host puts a second newcomer 3 cells aside). The host decides the hits: when
# its boss is beaten, both games' stages clear and go to the ending.
cat >"$WORK/alice.txt" <<SCRIPT
frames 3
expect scene scene_game
expect log play together: joined
within 20 expect log play together: bob is here
wait 1.5
look 0 10
mouse 0 down
wait 2
mouse 0 up
wait 0.5
expect bosshp 0
expect log stage cleared
wait 3
expect scene scene_ending
quit
SCRIPT
cat >"$WORK/bob.txt" <<SCRIPT
frames 3
expect scene scene_game
expect log play together: joined
wait 7
expect log stage cleared
expect scene scene_ending
quit
SCRIPT
run_game alice "$WORK/alice" --join "127.0.0.1:$BOSS_PORT" --name alice &
ALICE=$!
for _ in $(seq 100); do grep -q "player alice joined" "$WORK/boss.log" && break; sleep 0.1; done
run_game bob "$WORK/bob" --join "127.0.0.1:$BOSS_PORT" --name bob &
BOB=$!

# 3. Meanwhile a death far from the start, by the first player on the other host: the
# game puts its player back at the start and the host, told so, takes the walk on
# from there instead of pulling the player back to where they fell (16 units away:
# more than any move may leap). The bots join after, beside carol.
cat >"$WORK/carol.txt" <<SCRIPT
frames 3
expect scene scene_game
expect log play together: joined
wait 1
expect near 64 17.52 42 0.1
look 180 0
key W down
wait 4
key W up
wait 0.5
hurt 100
wait 1
expect log came back at the start, the host told
expect near 64 17.52 42 1.5
look 0 0
key W down
wait 0.3
key W up
wait 1.5
expect near 64 17.52 42 3
quit
SCRIPT
run_game carol "$WORK/carol" --join "127.0.0.1:$ENEMIES_PORT" --name carol &
CAROL=$!
for _ in $(seq 100); do grep -q "player carol joined" "$WORK/enemies.log" && break; sleep 0.1; done

# 1. A hunter goes after the enemies the host keeps around the players; a watcher,
# who only looks, sees the one it killed come and die.
net_bot watcher "127.0.0.1:$ENEMIES_PORT" 0 12 --watch &
WATCHER=$!
net_await_ready watcher
net_bot hunter "127.0.0.1:$ENEMIES_PORT" 3 9 --hunt enemy &
HUNTER=$!

wait "$HUNTER" "$WATCHER" "$ALICE" "$BOB" "$CAROL"
HOST_PID="$BOSS_PID" net_stop_host boss
BOSS_PID=""
HOST_PID="$ENEMIES_PID" net_stop_host enemies
ENEMIES_PID=""

for b in hunter watcher; do
    [ "$(cat "$WORK/$b.rc")" = 0 ] || fail "$b exited $(cat "$WORK/$b.rc"): $(cat "$WORK/$b.err")"
done
PREY="$(figure hunter killed)"
if [ -z "$PREY" ]; then
    fail "the hunter killed no enemy in 9 s: $(grep -c '^saw' "$WORK/hunter.out") seen; host: $(grep creatures: "$WORK/enemies.log")"
else
    for b in hunter watcher; do
        grep -qx "saw $PREY" "$WORK/$b.out" || fail "$b never saw enemy $PREY, which the hunter killed"
    done
    grep -qx "died $PREY" "$WORK/watcher.out" || fail "the watcher never saw enemy $PREY die"
fi
KILLED="$(sed -n 's/.*creatures: [0-9]* made, \([0-9]*\) killed.*/\1/p' "$WORK/enemies.log")"
[ "${KILLED:-0}" = "$(figure hunter kills)" ] ||
    fail "the host counts ${KILLED:-no} kills, the hunter $(figure hunter kills)"
[ "$(figure watcher kills-seen)" = "$(figure hunter kills)" ] ||
    fail "the watcher was told of $(figure watcher kills-seen) kills, the hunter made $(figure hunter kills)"
script_ok alice
script_ok bob
grep -q "creatures: [0-9]* made, 1 killed" "$WORK/boss.log" || fail "the host did not see its boss beaten: $(grep creatures: "$WORK/boss.log")"
script_ok carol
grep -q "player carol came back at the start" "$WORK/enemies.log" || fail "the host was not told of carol's respawn"
for h in boss enemies; do
    grep -q "refused" "$WORK/$h.log" && fail "host $h refused an honest player: $(grep refused "$WORK/$h.log" | head -n 3)"
done

if [ "$FAILED" = 0 ]; then echo "net creatures: all checks passed"; fi
exit "$FAILED"
