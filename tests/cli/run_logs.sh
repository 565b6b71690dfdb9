#!/bin/bash
# The log a player can send: every run writes its log into <data>/logs/, the folder
# keeps the last three runs, a fatal error and a crash name the file, and a run
# killed with SIGKILL still leaves every line it had logged.
# $1 = cubeclaw-world (unused), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-run-logs.XXXXXX")"
PID=""
cleanup() {
    [ -n "$PID" ] && signal_job KILL "$PID"
    rm -rf "$WORK"
}
trap cleanup EXIT
DATA="$WORK/data"
LOGS="$DATA/logs"
. "$(dirname "$0")/lib/kit.sh"
export HOME="$WORK/home"
mkdir -p "$HOME"

logs() { ls "$LOGS" 2>/dev/null | grep -c '^run-.*\.log$'; }
newest() { ls "$LOGS" | grep '^run-.*\.log$' | sort | tail -1; }

printf 'frames 2\nexpect log data directory\nquit\n' >"$WORK/short.txt"
printf 'frames 1000000\n' >"$WORK/long.txt"

# --- one log per run, the last three kept ------------------------------------------
for n in 1 2 3 4 5; do
    run_game short "$DATA"
    script_ok short
    want=$((n < 3 ? n : 3))
    [ "$(logs)" = "$want" ] || fail "after run $n: $(logs) run logs in $LOGS, expected $want: $(ls "$LOGS" 2>&1)"
    grep -qx "data directory: $DATA" "$LOGS/$(newest)" ||
        fail "run $n: the newest log lacks the data directory line: $(head -3 "$LOGS/$(newest)")"
    echo "$n" >"$LOGS/$(newest).run"
done
# The three kept are those of runs 3, 4 and 5.
[ "$(cat "$LOGS"/*.run | sort | tr '\n' ' ')" = "1 2 3 4 5 " ] || fail "markers lost"
for f in "$LOGS"/*.log; do
    r=$(cat "$f.run")
    [ "$r" -ge 3 ] || fail "the log of run $r was kept"
done

# --- a fatal error names the log, and the log holds the error ---------------------
"$GAME" --headless --data-dir "$DATA" --scene no_such_scene >/dev/null 2>"$WORK/fatal.err"
rc=$?
[ "$rc" = 2 ] || fail "an unknown scene exited $rc"
grep -q '^cubeclaw: error: no scene named no_such_scene$' "$WORK/fatal.err" || fail "fatal line: $(cat "$WORK/fatal.err")"
named=$(sed -n 's/^cubeclaw: the log of this run is //p' "$WORK/fatal.err")
[ "$named" = "$LOGS/$(newest)" ] || fail "fatal error named '$named', the newest log is $(newest)"
grep -qx 'error: no scene named no_such_scene' "$named" 2>/dev/null || fail "the log lacks the fatal error"
[ "$(logs)" = 3 ] || fail "after the fatal run: $(logs) run logs"

# long_run_until_title: starts the game on a long script in the background ($PID,
# stderr in $WORK/long.err) and waits (at most a minute, only so that a broken build
# cannot hang the run) until the title scene says on stderr that it is ready. A line
# reaches the log file before stderr, so by then it is in the file.
long_run_until_title() {
    # Emptied here, not only by the child's redirect: the child may not have opened it
    # yet when the wait below first looks, and the last run's ready line must not count.
    : >"$WORK/long.err"
    "$GAME" --headless --fixed-dt 0.02 --data-dir "$DATA" --script "$WORK/long.txt" >/dev/null 2>"$WORK/long.err" &
    PID=$!
    for _ in $(seq 600); do
        grep -q "scene ready: scene_mainmenu" "$WORK/long.err" && return 0
        sleep 0.1
    done
    fail "the long run never got to the title: $(cat "$WORK/long.err")"
}

# --- SIGKILL keeps what was logged ---------------------------------------------------
long_run_until_title
signal_job KILL "$PID"
wait "$PID" 2>/dev/null
PID=""
killed="$LOGS/$(newest)"
# Every log line it had written to stderr is in its log file too, in order.
grep -E '^(data directory|GL |scene |error: )' "$WORK/long.err" >"$WORK/long.lines"
grep -E '^(data directory|GL |scene |error: )' "$killed" >"$WORK/killed.lines"
[ -s "$WORK/long.lines" ] && cmp -s "$WORK/long.lines" "$WORK/killed.lines" ||
    fail "the killed run's log lost lines: $(diff "$WORK/long.lines" "$WORK/killed.lines" | head -5)"

# --- a crash names the log and still dies of its signal ----------------------------
# (A sanitizer build reports a SIGSEGV and then aborts, so any death by a signal will do.)
for sig in SEGV ABRT; do
    long_run_until_title
    signal_job "$sig" "$PID"
    wait "$PID" 2>/dev/null
    rc=$?
    PID=""
    [ "$rc" -gt 128 ] || fail "SIG$sig: exit $rc, expected a death by a signal"
    grep -qx "cubeclaw: crashed; the log of this run is $LOGS/$(newest)" "$WORK/long.err" ||
        fail "SIG$sig: no line naming the log $(newest): $(tail -2 "$WORK/long.err")"
done

exit $FAILED
