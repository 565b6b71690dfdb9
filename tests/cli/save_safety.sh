#!/bin/bash
# Saves the player can trust, end to end on real files: a slot world that does not
# read is kept aside and the player told before play, and the next save writes
# beside it; a save that fails (a read-only or full folder, something where the
# slot folder goes) stays in the configuration window with the reason, Retry and
# Quit without saving, and leaves the slot as it was; SIGTERM in play (what SDL
# turns into a window close) saves the slot; autosave follows its setting; a second
# game on the same data folder stops with a clear error; asking for a slot's world
# writes nothing; a settings store with a damaged page keeps the settings of the
# others; kill -9 at an autosave or at the save of a close leaves the world whole.
# $1 = cubeclaw-world, $2 = cubeclaw.
set -u
TOOL="$1"
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-save-safety.XXXXXX")"
MOUNTED=""
IMMUTABLE=""
cleanup() {
    [ -z "$IMMUTABLE" ] || chattr -i "$IMMUTABLE" 2>/dev/null
    [ -z "$MOUNTED" ] || umount "$MOUNTED" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/kit.sh"

# world_ok FILE: the world tool reads FILE as a whole world.
world_ok() {
    "$TOOL" stats "$1" >/dev/null 2>"$WORK/stats.err" || fail "$1 does not read: $(cat "$WORK/stats.err")"
}

# start_game NAME DATA: run_game in the background, its process in GAME_PID.
start_game() {
    : >"$WORK/$1.err" # a round's log must not show the last round's lines before the child opens it
    "$GAME" --headless --fixed-dt 0.02 --seed 7 --data-dir "$2" --script "$WORK/$1.txt" >"$WORK/$1.out" 2>"$WORK/$1.err" &
    GAME_PID=$!
}

# wait_for_log NAME TEXT: waits (up to a minute) until the game of script NAME has
# logged TEXT; fails otherwise.
wait_for_log() {
    for _ in $(seq 600); do
        grep -qF "$2" "$WORK/$1.err" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "script $1 never logged '$2': $(tail -3 "$WORK/$1.err")"
    return 1
}

# Back into play in slot 2, saved before in another run: the recent slot is chosen
# already, and a saved slot goes straight into play.
into_saved_slot() {
    cat <<EOF
frames 3
expect scene scene_mainmenu
click Start
frames 2
expect scene scene_new_load
click Start
frames 3
expect scene scene_game
frames 5
EOF
}

# --- a saved slot to spoil -------------------------------------------------------
GOOD="$WORK/good"
{
    into_play_by_clicks 2
    echo "click btnPause"
    echo "frames 2"
    echo "click SaveExit"
    echo "frames 3"
    echo "expect scene scene_mainmenu"
    echo "expect setting 2_saveCount 1"
} >"$WORK/first.txt"
run_game first "$GOOD"
script_ok first
world_ok "$GOOD/slot2/world.dat"

# --- asking for a slot's world writes nothing ------------------------------------------
# Into play in slot 3, never saved, and out without a save: no folder for it.
cp -a "$GOOD" "$WORK/ask"
{
    into_play_by_clicks 3
    echo "expect log save slot 3: new world"
    echo "quit"
} >"$WORK/ask.txt"
run_game ask "$WORK/ask"
script_ok ask
[ ! -e "$WORK/ask/slot3" ] || fail "entering slot 3 made $(ls -d "$WORK/ask/slot3")"

# --- damaged slot worlds -------------------------------------------------------------
# craft FILE SX SY SZ CHUNK: a whole world file of air with that header.
craft() {
    python3 - "$@" <<'PY'
import struct, sys, zlib
path, sx, sy, sz, cs = sys.argv[1], *map(int, sys.argv[2:])
open(path, "wb").write(zlib.compress(struct.pack("<5i", 1, sx, sy, sz, cs) + bytes(sx * sy * sz), 1))
PY
}
# damage KIND FILE: spoils a good world file.
damage() {
    local f="$2"
    case "$1" in
        empty) : >"$f" ;;
        truncated) truncate -s $(($(stat -c %s "$f") / 2)) "$f" ;;
        bitflip) python3 -c "import sys; p=sys.argv[1]; b=bytearray(open(p,'rb').read()); b[len(b)//2]^=0x10; open(p,'wb').write(b)" "$f" ;;
        header) printf '\x00' | dd of="$f" bs=1 count=1 conv=notrunc 2>/dev/null ;;
        random) head -c 40000 /dev/urandom >"$f" ;;
        chunk1) craft "$f" 128 32 128 1 ;;
        chunk12) craft "$f" 128 32 128 12 ;;
    esac
}
for kind in empty truncated bitflip header random chunk1 chunk12; do
    D="$WORK/damaged-$kind"
    cp -a "$GOOD" "$D"
    damage "$kind" "$D/slot2/world.dat"
    cp "$D/slot2/world.dat" "$WORK/$kind.bad"
    {
        into_saved_slot
        echo "expect log save slot 2: the world file could not be read; kept as"
        echo "expect state CONFIG"
        echo "expect timescale 0"
        # the notice is on screen: its OK is there to click
        echo "click btnNoticeOk"
        echo "frames 2"
        echo "click SaveExit"
        echo "frames 3"
        echo "expect scene scene_mainmenu"
    } >"$WORK/$kind.txt"
    run_game "$kind" "$D"
    script_ok "$kind"
    kept=$(ls "$D/slot2/" | grep -c '^world\.dat\.broken-')
    [ "$kept" = 1 ] || fail "$kind: $kept files kept aside in slot2: $(ls "$D/slot2")"
    cmp -s "$D"/slot2/world.dat.broken-* "$WORK/$kind.bad" || fail "$kind: the kept file is not the damaged one"
    world_ok "$D/slot2/world.dat"
done

# --- saves that fail -------------------------------------------------------------------
# failed_save NAME REASON: into the saved slot, Save and exit fails with REASON,
# Retry fails again, Quit without saving goes to the title, the slot not counted.
failed_save() {
    {
        into_saved_slot
        echo "click btnPause"
        echo "frames 2"
        echo "click SaveExit"
        echo "frames 3"
        echo "expect scene scene_game"
        echo "expect state CONFIG"
        echo "expect log save failed: $2"
        echo "click btnSaveRetry"
        echo "frames 3"
        echo "expect scene scene_game"
        echo "click btnQuitNoSave"
        echo "frames 3"
        echo "expect scene scene_mainmenu"
        echo "expect setting 2_saveCount 1"
    } >"$WORK/$1.txt"
}

# Something where the slot folder goes.
D="$WORK/blocked"
mkdir "$D"
cp "$GOOD/settings.db" "$D/"
echo x >"$D/slot2"
failed_save blocked "The save folder cannot be made: something else is in its place."
run_game blocked "$D"
script_ok blocked
[ "$(cat "$D/slot2")" = x ] || fail "the file in the slot folder's place was changed"

# A read-only slot folder (an immutable one: root writes through permissions).
D="$WORK/readonly"
cp -a "$GOOD" "$D"
if chattr +i "$D/slot2" 2>/dev/null; then
    IMMUTABLE="$D/slot2"
    failed_save readonly "The data folder is read-only."
    run_game readonly "$D"
    script_ok readonly
    chattr -i "$D/slot2"
    IMMUTABLE=""
    cmp -s "$D/slot2/world.dat" "$GOOD/slot2/world.dat" || fail "read-only: the slot's world changed"
    [ "$(ls "$D/slot2" | grep -v '^picture\.png$')" = "$(ls "$GOOD/slot2" | grep -v '^picture\.png$')" ] || fail "read-only: the slot holds $(ls "$D/slot2")"
else
    echo "note: no immutable folders here, the read-only case is left out"
fi

# A full disk: the slot folder is a small file system, filled.
D="$WORK/full"
cp -a "$GOOD" "$D"
rm -rf "$D/slot2"
mkdir "$D/slot2"
if mount -t tmpfs -o size=256k tmpfs "$D/slot2" 2>/dev/null; then
    MOUNTED="$D/slot2"
    cp "$GOOD/slot2/world.dat" "$GOOD/slot2/player.dat" "$D/slot2/"
    dd if=/dev/zero of="$D/slot2/filler" bs=4k 2>/dev/null
    failed_save full "The disk is full."
    run_game full "$D"
    script_ok full
    cmp -s "$D/slot2/world.dat" "$GOOD/slot2/world.dat" || fail "full disk: the slot's world changed"
    umount "$D/slot2"
    MOUNTED=""
else
    echo "note: no tmpfs mounts here, the full-disk case is left out"
fi

# --- SIGTERM in play saves the slot ------------------------------------------------------
D="$WORK/term"
{
    into_play_by_clicks 3
    echo "expect log save slot 3: new world"
    echo "wait 600"
} >"$WORK/term.txt"
start_game term "$D"
if wait_for_log term "save slot 3: new world"; then
    sleep 0.5
    signal_job TERM "$GAME_PID"
fi
wait "$GAME_PID"
rc=$?
[ "$rc" = 0 ] || fail "SIGTERM: the game exited $rc after saving"
grep -q "slot3/world.dat: saved" "$WORK/term.err" || fail "SIGTERM: no save logged: $(tail -3 "$WORK/term.err")"
world_ok "$D/slot3/world.dat"
sqlite3 "$D/settings.db" "SELECT value FROM kv WHERE key='3_saveCount'" | grep -qx 1 ||
    fail "SIGTERM: slot 3 not counted as saved"

# --- autosave, and its setting -----------------------------------------------------------
for period in 2 0; do
    D="$WORK/autosave-$period"
    {
        echo "frames 2"
        echo "setting save.autosaveSeconds $period"
        into_play_by_clicks 1
        echo "wait 3"
        [ "$period" = 0 ] || echo "expect log autosave: slot 1 saved (after 2 s of play)"
        echo "quit"
    } >"$WORK/autosave-$period.txt"
    run_game "autosave-$period" "$D"
    script_ok "autosave-$period"
    if [ "$period" = 0 ]; then
        [ ! -e "$D/slot1/world.dat" ] || fail "autosave off, yet slot 1 was written"
    else
        world_ok "$D/slot1/world.dat"
    fi
done

# --- kill -9 during an autosave, and during the save of a close -------------------------
# The game in play on a saved slot, autosaving every second, killed outright the
# moment a save's temporary file is seen: one of its autosaves, or (every other
# round) the save SIGTERM began. The slot's world reads whole every time. A write
# here lasts well under a millisecond, so most kills land just after its rename; the
# kill tests (tests/KilledWriter.h) land inside the write.
D="$WORK/killed"
cp -a "$GOOD" "$D"
{
    echo "frames 2"
    echo "setting save.autosaveSeconds 1"
    into_saved_slot
    echo "wait 600"
} >"$WORK/killed.txt"
# kill_mid_save: SIGKILL to GAME_PID once a temporary of slot 2's world is there
# (or the game has ended by itself).
kill_mid_save() {
    for _ in $(seq 100000); do
        compgen -G "$D/slot2/world.dat.tmp-*" >/dev/null && break
        kill -0 "$GAME_PID" 2>/dev/null || break
    done
    signal_job KILL "$GAME_PID"
}
INSIDE=0
for round in 1 2 3 4 5 6; do
    rm -f "$D"/slot2/world.dat.tmp-* "$D"/slot2/player.dat.tmp-*
    start_game killed "$D"
    if wait_for_log killed "autosave: slot 2 saved"; then
        sleep "0.$((RANDOM % 10))"
        [ $((round % 2)) = 1 ] || signal_job TERM "$GAME_PID"
        kill_mid_save
    fi
    wait "$GAME_PID" 2>/dev/null
    compgen -G "$D/slot2/world.dat.tmp-*" >/dev/null && INSIDE=$((INSIDE + 1))
    world_ok "$D/slot2/world.dat"
    [ -z "$(ls "$D/slot2" | grep -Ev '^(world|player)\.dat$' | grep -Ev '^(world|player)\.dat\.tmp-' | grep -v '^picture\.png')" ] ||
        fail "kill round $round left $(ls "$D/slot2")"
done
echo "kill -9 at saves: 6 kills, $INSIDE inside a write, every world read whole"

# --- a settings store with a damaged page --------------------------------------------
# 300 settings, then one leaf page of their table spoilt: the game keeps the file
# aside and starts with every setting outside that page.
D="$WORK/salvage"
{
    echo "frames 2"
    for i in $(seq 1000 1299); do echo "setting s.$i value-$i-$(printf '%0100d' 0)"; done
    echo "quit"
} >"$WORK/fill.txt"
run_game fill "$D"
script_ok fill
LOST=$(python3 - "$D/settings.db" <<'PY'
import sqlite3, sys
path = sys.argv[1]
db = sqlite3.connect(path)
leaves = db.execute("SELECT pageno, ncell FROM dbstat WHERE name = 'kv' AND pagetype = 'leaf' ORDER BY path").fetchall()
db.close()
page, cells = leaves[len(leaves) // 2]
with open(path, "r+b") as f:
    f.seek((page - 1) * 4096)
    f.write(b"\x5a" * 4096)
print(cells)
PY
) || fail "could not spoil the settings store"
{
    echo "frames 2"
    echo "expect log readable settings copied from it into the fresh store"
    echo "expect setting s.1000 value-1000-$(printf '%0100d' 0)"
    echo "expect setting s.1299 value-1299-$(printf '%0100d' 0)"
    echo "quit"
} >"$WORK/salvaged.txt"
run_game salvaged "$D"
script_ok salvaged
ls "$D" | grep -q '^settings\.db\.broken-' || fail "the damaged settings store was not kept aside"
KEPT=$(sqlite3 "$D/settings.db" "SELECT count(*) FROM kv WHERE key LIKE 's.%' AND value = 'value-' || substr(key, 3) || '-' || printf('%0100d', 0)")
[ "$KEPT" -ge $((300 - LOST)) ] || fail "only $KEPT of the 300 settings came through, $LOST were on the spoilt page"
echo "settings salvage: $KEPT of 300 settings kept, $LOST on the spoilt page"

# --- a second game on the same data folder -----------------------------------------------
D="$WORK/shared"
printf 'frames 2\nwait 600\n' >"$WORK/holder.txt"
printf 'frames 2\n' >"$WORK/second.txt"
start_game holder "$D"
HOLDER=$GAME_PID
if wait_for_log holder "data directory:"; then
    run_game second "$D"
    [ "$(cat "$WORK/second.rc")" != 0 ] || fail "a second game on a folder in use exited 0"
    grep -q "^cubeclaw: error: .*in use" "$WORK/second.err" ||
        fail "a second game on a folder in use said: $(cat "$WORK/second.err")"
fi
# The lock goes with the process, even one killed outright.
signal_job KILL "$HOLDER"
wait "$HOLDER" 2>/dev/null
run_game second "$D"
script_ok second

if [ "$FAILED" = 0 ]; then echo "save safety: all checks passed"; fi
exit "$FAILED"
