#!/bin/bash
# One game a data folder, and a refused start that touches nothing of the running
# game: a lock file that cannot be opened (a folder in its place, a link to nowhere,
# a file this user cannot write) refuses the start as a held lock does, with exit 1
# and the reason on stderr, before anything is written there; and refused starts
# beside a running game leave its run log where its crash note says it is.
# $1 = cubeclaw-world (unused), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-folder-lock.XXXXXX")"
HOLDER=""
IMMUTABLE=""
cleanup() {
    [ -n "$HOLDER" ] && signal_job KILL "$HOLDER"
    [ -z "$IMMUTABLE" ] || chattr -i "$IMMUTABLE" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/kit.sh"

printf 'frames 2\nquit\n' >"$WORK/short.txt"

# refused NAME DATA REASON: the game on DATA stops with exit 1 and REASON on stderr,
# and leaves no run log, settings store or slot behind.
refused() {
    run_game short "$2"
    local rc
    rc=$(cat "$WORK/short.rc")
    [ "$rc" = 1 ] || fail "$1: exit $rc, expected a refused start: $(tail -3 "$WORK/short.err")"
    grep -q "^cubeclaw: error: .*$3" "$WORK/short.err" || fail "$1: stderr lacks '$3': $(grep '^cubeclaw:' "$WORK/short.err")"
    grep -q "scene ready" "$WORK/short.err" && fail "$1: the refused game got to a scene"
    local left
    left=$(cd "$2" && ls -A | grep -v '^cubeclaw.lock$' | grep -v '^logs$' | tr '\n' ' ')
    [ -z "$left" ] || fail "$1: the refused game wrote $left"
    [ -z "$(ls "$2/logs" 2>/dev/null | grep '^run-')" ] || fail "$1: the refused game started a run log"
    grep -q "$3" "$2/logs/refused-start.log" 2>/dev/null || fail "$1: no note of the refusal in $2/logs"
}

# --- a lock file that cannot be opened ---------------------------------------------
mkdir -p "$WORK/folder/cubeclaw.lock"
refused "a folder in the lock's place" "$WORK/folder" "cannot be locked (cannot open .*Is a directory)"

mkdir -p "$WORK/dangling"
ln -s "$WORK/nowhere/cubeclaw.lock" "$WORK/dangling/cubeclaw.lock"
refused "a link to nowhere" "$WORK/dangling" "cannot be locked (cannot open .*No such file or directory)"

# Read-only for this user: root writes through permissions, so as root the game runs
# as an ordinary user (setpriv), and the file is also made immutable for root itself.
mkdir -p "$WORK/readonly"
touch "$WORK/readonly/cubeclaw.lock"
chmod 0444 "$WORK/readonly/cubeclaw.lock"
if [ "$(id -u)" != 0 ]; then
    refused "a read-only lock file" "$WORK/readonly" "cannot be locked (cannot open .*Permission denied)"
elif command -v setpriv >/dev/null; then
    # The user owns the folder, root the lock file in it.
    chmod 0755 "$WORK"
    chown 54321:54321 "$WORK/readonly"
    (setpriv --reuid 54321 --regid 54321 --clear-groups \
        "$GAME" --headless --fixed-dt 0.02 --data-dir "$WORK/readonly" --script "$WORK/short.txt" \
        >"$WORK/short.out" 2>"$WORK/short.err")
    rc=$?
    [ "$rc" = 1 ] || fail "a read-only lock file: exit $rc as an ordinary user: $(tail -3 "$WORK/short.err")"
    grep -q "^cubeclaw: error: .*cannot be locked (cannot open .*Permission denied)" "$WORK/short.err" ||
        fail "a read-only lock file said: $(grep '^cubeclaw:' "$WORK/short.err")"
    [ -z "$(ls -A "$WORK/readonly" | grep -v '^cubeclaw.lock$' | grep -v '^logs$')" ] ||
        fail "a read-only lock file: the refused game wrote $(ls -A "$WORK/readonly")"
    rm -rf "$WORK/readonly/logs"
else
    echo "SKIP: a read-only lock file as an ordinary user needs setpriv"
fi
if [ "$(id -u)" = 0 ] && chattr +i "$WORK/readonly/cubeclaw.lock" 2>/dev/null; then
    IMMUTABLE="$WORK/readonly/cubeclaw.lock"
    refused "an immutable lock file" "$WORK/readonly" "cannot be locked (cannot open .*Operation not permitted)"
    chattr -i "$IMMUTABLE"
    IMMUTABLE=""
elif [ "$(id -u)" = 0 ]; then
    echo "SKIP: a lock file root cannot write needs chattr on $WORK's file system"
fi

# --- refused starts beside a running game -------------------------------------------
D="$WORK/shared"
printf 'frames 2\nwait 600\n' >"$WORK/holder.txt"
"$GAME" --headless --fixed-dt 0.02 --data-dir "$D" --script "$WORK/holder.txt" >/dev/null 2>"$WORK/holder.err" &
HOLDER=$!
for _ in $(seq 600); do
    grep -q "scene ready: scene_mainmenu" "$WORK/holder.err" && break
    sleep 0.1
done
HOLDER_LOG=$(ls "$D/logs" 2>/dev/null | grep '^run-.*\.log$')
[ -n "$HOLDER_LOG" ] || fail "the running game has no run log: $(ls "$D/logs" 2>&1)"
for n in 1 2 3 4; do
    run_game short "$D"
    [ "$(cat "$WORK/short.rc")" = 1 ] || fail "refused start $n exited $(cat "$WORK/short.rc")"
    grep -q "^cubeclaw: error: the folder $D is in use by another running game" "$WORK/short.err" ||
        fail "refused start $n said: $(grep '^cubeclaw:' "$WORK/short.err")"
done
[ -f "$D/logs/$HOLDER_LOG" ] || fail "refused starts removed the running game's log $HOLDER_LOG: $(ls "$D/logs")"
[ "$(ls "$D/logs" | grep -c '^run-')" = 1 ] || fail "refused starts left run logs: $(ls "$D/logs")"
grep -q "in use by another running game" "$D/logs/refused-start.log" || fail "no note of the refusal in $D/logs"
kill -9 "$HOLDER"
wait "$HOLDER" 2>/dev/null
HOLDER=""

exit $FAILED
