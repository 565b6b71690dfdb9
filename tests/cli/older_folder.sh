#!/bin/bash
# An earlier build's data, one folder deeper (<data>/cubeclaw/), comes up into the
# data folder on the next start even when a newer build already left its lock file
# and run logs there: the settings and the slots are found, the logs merged, and the
# log says what moved.
# $1 = cubeclaw-world (unused), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-older-folder.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

DATA="$XDG_DATA_HOME/cubeclaw"
OLDER="$DATA/cubeclaw"

# An earlier build's folder: a setting and a slot's world, its own lock and logs.
printf 'frames 2\nsetting 1_saveCount 3\nquit\n' >"$WORK/older.txt"
run_game older "$OLDER"
script_ok older
mkdir -p "$OLDER/slot1"
echo "older world" >"$OLDER/slot1/world.dat"
# What a newer build left above it: its lock file and its logs.
mkdir -p "$DATA/logs"
touch "$DATA/cubeclaw.lock"
echo "a newer run" >"$DATA/logs/run-20260101-000000-000-0000001.log"

printf 'frames 2\nexpect setting 1_saveCount 3\nquit\n' >"$WORK/newer.txt"
"$GAME" --headless --fixed-dt 0.02 --script "$WORK/newer.txt" >"$WORK/newer.out" 2>"$WORK/newer.err"
echo $? >"$WORK/newer.rc"
data_dir_ok newer
script_ok newer
[ "$(cat "$DATA/slot1/world.dat" 2>/dev/null)" = "older world" ] || fail "the older slot did not come up: $(ls -R "$DATA")"
[ -f "$DATA/logs/run-20260101-000000-000-0000001.log" ] || fail "the newer build's log is gone"
[ "$(ls "$DATA/logs" | grep -c '^run-')" -ge 3 ] || fail "the older logs were not merged: $(ls "$DATA/logs")"
[ ! -e "$OLDER" ] || fail "the older folder is still there: $(ls -RA "$OLDER")"
grep -q "^data directory: moved [0-9]* entries up from $OLDER$" "$WORK/newer.err" ||
    fail "no line saying what moved: $(grep 'data directory' "$WORK/newer.err")"

exit $FAILED
