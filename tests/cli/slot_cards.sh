#!/bin/bash
# The save-slot menu shows what each slot keeps: an empty slot says so; a slot
# played and saved says how often and when, and shows the picture of its world that
# the save took (a PNG 192 px across beside the world file, written whole). A
# damaged picture is not shown; deleting the slot takes its picture with it.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-slotcards.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"
D="$WORK/data"

# PNG width: bytes 16..19 of the file, big-endian.
png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}'; }

cat >"$WORK/fresh.txt" <<EOF
frames 3
click Start
frames 3
expect scene scene_new_load
expect text lblSlotInfo1 Empty
expect text lblSlotInfo2 Empty
expect text lblSlotInfo3 Empty
expect hidden imgSlotPicture1
EOF
run_game fresh "$D"
script_ok fresh

# Play slot 1, save twice (save and exit, in again, save and exit).
cat >"$WORK/save.txt" <<EOF
$(into_play_by_clicks 1)
key P tap
frames 2
click SaveExit
frames 5
expect scene scene_mainmenu
# an advert takes no press in its first half second
frames 35
click btnAdClose
frames 2
click Start
frames 3
expect text lblSlotInfo1 Saved once
expect shown imgSlotPicture1
expect text lblSlotInfo2 Empty
expect hidden imgSlotPicture2
click Slot1
frames 2
click Start
frames 5
expect scene scene_game
frames 10
# save and exit leaves the game in the settings window, as the design has it
expect state CONFIG
click SaveExit
frames 5
expect scene scene_mainmenu
# an advert takes no press in its first half second
frames 35
click btnAdClose
frames 2
click Start
frames 3
expect text lblSlotInfo1 Saved 2 times
expect text lblSlotInfo1 $(date +%Y)
expect shown imgSlotPicture1
expect text lblSlotInfo3 Empty
EOF
run_game save "$D"
script_ok save
[ -s "$D/slot1/picture.png" ] || fail "no picture beside slot 1's world"
[ "$(png_width "$D/slot1/picture.png" 2>/dev/null)" = 192 ] || fail "slot 1's picture is not a 192 px PNG"
ls "$D/slot1" | grep -q 'tmp' && fail "a temporary was left in slot 1: $(ls "$D/slot1")"

# A damaged picture: the slot still reads as saved, the picture is left out.
cp "$D/slot1/picture.png" "$WORK/good.png"
printf '\x89PNG\r\n\x1a\n broken' >"$D/slot1/picture.png"
cat >"$WORK/damaged.txt" <<EOF
frames 3
click Start
frames 3
expect text lblSlotInfo1 Saved 2 times
expect hidden imgSlotPicture1
expect log its picture is not shown
EOF
run_game damaged "$D"
script_ok damaged

# Delete: the card says Empty at once, and the picture file is gone.
cp "$WORK/good.png" "$D/slot1/picture.png"
cat >"$WORK/delete.txt" <<EOF
frames 3
click Start
frames 3
expect shown imgSlotPicture1
click Slot1
frames 2
click Delete
frames 2
click btnDeleteOk
frames 3
expect text lblSlotInfo1 Empty
expect hidden imgSlotPicture1
EOF
run_game delete "$D"
script_ok delete
[ -e "$D/slot1/picture.png" ] && fail "the deleted slot's picture stayed"

if [ "$FAILED" = 0 ]; then echo "slot_cards: all checks passed"; fi
exit "$FAILED"
