# Shared by the play-together scripts (tests/cli/net_*.sh, scripts/net-bench.sh),
# which source it after setting BIN (where cubeclaw-server and cubeclaw-bot are) and
# WORK (the scratch folder), and after kit.sh (for fail). A script that runs the host
# or the bots in a network namespace sets HOST_RUN or BOT_RUN to the prefix, e.g.
# "ip netns exec NS".

HOST_RUN="${HOST_RUN:-}"
BOT_RUN="${BOT_RUN:-}"
HOST_PID=""

# net_start_host NAME ADDRESS DATA [FLAG...]: a host on slot 1 of DATA listening on
# ADDRESS; sets HOST_PID and PORT once it listens (10 s at most). --port 0 (a free
# port) unless a flag says otherwise.
net_start_host() {
    local name="$1" address="$2" data="$3"
    shift 3
    local port=0
    case " $* " in *" --port "*) port="" ;; esac
    $HOST_RUN "$BIN/cubeclaw-server" --data-dir "$data" --slot 1 ${port:+--port $port} --address "$address" \
        --seed 7 --max-players 40 --per-address 40 "$@" >"$WORK/$name.log" 2>&1 &
    HOST_PID=$!
    PORT=""
    for _ in $(seq 100); do
        PORT="$(sed -n "s/^listening on $address:\([0-9]*\)\$/\1/p" "$WORK/$name.log" 2>/dev/null)"
        [ -n "$PORT" ] && return 0
        sleep 0.1
    done
    fail "host $name did not listen: $(cat "$WORK/$name.log")"
    return 1
}

# net_stop_host NAME: SIGTERM; the exit code must be 0.
net_stop_host() {
    signal_job TERM "$HOST_PID"
    wait "$HOST_PID"
    local rc=$?
    HOST_PID=""
    [ "$rc" = 0 ] || fail "host $1 exited $rc on SIGTERM: $(tail -n 5 "$WORK/$1.log")"
}

# net_bot NAME HOST:PORT SEED SECONDS [FLAG...]: output in $WORK/NAME.out/.err/.rc.
net_bot() {
    local name="$1" join="$2" seed="$3" seconds="$4"
    shift 4
    $BOT_RUN "$BIN/cubeclaw-bot" --join "$join" --name "$name" --seed "$seed" --seconds "$seconds" "$@" \
        >"$WORK/$name.out" 2>"$WORK/$name.err"
    echo $? >"$WORK/$name.rc"
}

# net_await_ready NAME: until bot NAME has the whole world (10 s at most), so a
# watcher is in before any edit it must be told of.
net_await_ready() {
    for _ in $(seq 100); do
        grep -q "^ready " "$WORK/$1.out" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$1 did not get into the game: $(cat "$WORK/$1.err" 2>/dev/null)"
}

# figure NAME KEY [FIELD]: what bot NAME printed after KEY (its first field by default).
figure() { awk -v k="$2" -v f="${3:-1}" '$1 == k { print $(f + 1); exit }' "$WORK/$1.out"; }
host_hash() { sed -n 's/.*saved (closing), world hash //p' "$WORK/$1.log" | tail -n 1; }

# net_agree HOSTLOG WATCHER BOT...: every bot ran to its end, every copy of the world
# equals the host's as it saved on closing, and the edits the bots had confirmed add up
# to the edits the watcher was told of: none lost, none doubled. Edits in flight when a
# bot lost its connection may or may not have reached the host: those ("unsure") widen
# the sum by as many, and no more. The same for the host's creatures: the kills the
# bots were answered add up to the host's count of creatures beaten (hits in flight at
# a lost connection widening it), and the watcher was told of every one.
net_agree() {
    local log="$1" watcher="$2"
    shift 2
    local h sum=0 unsure=0 kills=0 killsUnsure=0 b
    h="$(host_hash "$log")"
    [ -n "$h" ] || { fail "host $log said no world hash when it saved"; return; }
    for b in "$watcher" "$@"; do
        if [ "$(cat "$WORK/$b.rc")" != 0 ]; then
            fail "$b exited $(cat "$WORK/$b.rc"): $(cat "$WORK/$b.err")"
            continue
        fi
        [ "$(figure "$b" cells)" = "$h" ] || fail "$b's world $(figure "$b" cells) differs from the host's $h"
        sum=$((sum + $(figure "$b" edits)))
        unsure=$((unsure + $(figure "$b" unsure)))
        kills=$((kills + $(figure "$b" kills)))
        killsUnsure=$((killsUnsure + $(figure "$b" kills-unsure)))
    done
    local beaten
    beaten="$(sed -n 's/.*creatures: [0-9]* made, \([0-9]*\) killed.*/\1/p' "$WORK/$log.log")"
    [ -n "$beaten" ] || { fail "host $log said nothing of its creatures"; return; }
    [ "$beaten" -ge "$kills" ] && [ "$beaten" -le $((kills + killsUnsure)) ] ||
        fail "the bots were answered $kills kills ($killsUnsure unsure), the host counts $beaten"
    [ "$(figure "$watcher" kills-seen)" = "$beaten" ] ||
        fail "the host beat $beaten creatures, it told the watcher of $(figure "$watcher" kills-seen)"
    NET_KILLS="$beaten"
    local seen
    seen="$(figure "$watcher" seen)"
    [ "$seen" -ge "$sum" ] && [ "$seen" -le $((sum + unsure)) ] ||
        fail "the bots had $sum edits confirmed ($unsure unsure), the host told the watcher of $seen"
    NET_EDITS="$sum"
}
