#!/bin/bash
# A damaged settings.db loses no setting that can still be read, through the real
# game: 600 settings and a saved slot's bookkeeping, then one damage at a time (a bit
# flipped in the header's layout number or id, the first page spoilt, the file cut
# short, one byte left). Each time the game keeps the file aside, and the settings
# still on it come back, so the saved slot still reads as saved.
# $1 = cubeclaw-world (unused), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-store-salvage.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

GOOD="$WORK/good"
{
    echo "frames 2"
    echo "setting 1_saveCount 4"
    for i in $(seq 1000 1599); do echo "setting s.$i value-$i"; done
    echo "quit"
} >"$WORK/fill.txt"
run_game fill "$GOOD"
script_ok fill

# damage NAME PYTHON: a copy of the good folder whose settings.db PYTHON changes
# (`b` holds its bytes).
damage() {
    rm -rf "$WORK/$1"
    cp -a "$GOOD" "$WORK/$1"
    python3 - "$WORK/$1/settings.db" "$2" <<'PY'
import sys
path, change = sys.argv[1], sys.argv[2]
b = bytearray(open(path, "rb").read())
exec(change)
open(path, "wb").write(b)
PY
}

# salvaged NAME MIN: the game on the damaged copy keeps the file aside and starts
# with at least MIN of the 600 settings and the slot's save count.
salvaged() {
    {
        echo "frames 2"
        echo "expect log moved aside to"
        [ "$2" -gt 0 ] && echo "expect setting 1_saveCount 4"
        echo "quit"
    } >"$WORK/$1.txt"
    run_game "$1" "$WORK/$1"
    script_ok "$1"
    ls "$WORK/$1" | grep -q '^settings\.db\.broken-' || fail "$1: the damaged store was not kept aside"
    local kept
    kept=$(sqlite3 "$WORK/$1/settings.db" "SELECT count(*) FROM kv WHERE key LIKE 's.%' AND value = 'value-' || substr(key, 3)")
    [ "$kept" -ge "$2" ] || fail "$1: $kept of the 600 settings came back, expected at least $2"
    echo "$1: $kept of 600 settings came back"
}

damage version 'b[60] ^= 1'
salvaged version 600
damage appid 'b[68] ^= 4'
salvaged appid 600
damage firstpage 'b[0:4096] = b"\x5a" * 4096'
salvaged firstpage 500
damage cut 'del b[len(b) // 2:]'
salvaged cut 100
damage onebyte 'del b[1:]'
salvaged onebyte 0
[ "$(cat "$WORK"/onebyte/settings.db.broken-*)" = "S" ] || fail "the one-byte store was not kept as it was"

exit $FAILED
