#!/bin/bash
# What is left out as unseen changes nothing on screen: the same script takes the
# same pictures the game's way (chunks no line of sight reaches left out, and of
# each chunk only the planes of faces whose front the eye sees) and with every chunk
# in view drawn whole (`chunks all`, `faces all`), and each pair must be the same
# pixels. Places: the spawn turned
# all the way round, a walk, a cave dug under the terrain (where chunks are left
# out), a pocket sealed in the ground and then opened to the sky (the picture the
# frame after the edit) and the world's corner, at the default view (32) and the whole world (192).
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-hidden-chunks.XXXXXX")"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

# tour MODE VIEW: the script, taking pictures into $WORK/MODE-VIEW/.
tour() {
    local dir="$WORK/$1-$2" n=0
    mkdir -p "$dir"
    shot() { n=$((n + 1)); echo "screenshot $dir/$(printf %02d "$n").png"; }
    echo "frames 3"
    echo "expect scene scene_game"
    echo "expect log view distance: $2 units"
    echo "chunks $1"
    echo "faces $1"
    echo "frames 30"
    # The spawn, turned round in steps, level and looking down.
    for yaw in 0 45 90 135 180 225 270 315; do
        echo "look $yaw 0"; echo "frames 1"; shot
    done
    echo "look 200 40"; echo "frames 1"; shot
    # Walking: a picture every few frames, each the first after a move.
    echo "look 240 0"
    echo "key W down"
    for _ in 1 2 3 4 5 6; do echo "frames 5"; shot; done
    echo "key W up"
    # A cave under the terrain, walled by rock on every side, with a shaft up to the
    # open air: looked round from inside, and the chunks behind the rock are left out.
    echo "fill 20 3 40 60 6 44 0"
    echo "fill 57 3 41 58 31 42 0"
    echo "teleport 22 4.2 42"
    echo "frames 2"
    for yaw in 90 270 0; do
        echo "look $yaw 0"; echo "frames 1"; shot
    done
    echo "look 90 -60"; echo "frames 1"; shot
    echo "look 90 60"; echo "frames 1"; shot
    [ "$1" = seen ] && echo "expect chunks hidden 1"
    # At the foot of the shaft, looking up it: its walls higher up are in the chunks
    # above, reached from the cave's chunk only upwards.
    echo "teleport 57.5 4.2 41.5"
    echo "frames 2"
    for yaw in 30 200; do
        echo "look $yaw -75"; echo "frames 3"; shot
    done
    # A pocket sealed in a block of dirt, the player standing on its lid and
    # looking down, then the lid dug away: the picture the frame after shows the
    # pocket's floor and walls.
    echo "fill 59 9 37 63 15 41 1"
    echo "fill 60 10 38 62 13 40 0"
    echo "fill 59 16 37 63 20 41 0"
    echo "teleport 61 17 39"
    echo "look 0 85"
    echo "frames 3"; shot
    echo "fill 60 14 38 62 15 40 0"
    echo "frames 1"; shot
    echo "look 90 60"; echo "frames 1"; shot
    # The world's corner: outwards over the wall and back in.
    echo "teleport 2 30 2"
    echo "frames 2"
    for yaw in 225 45 135; do
        echo "look $yaw 10"; echo "frames 1"; shot
    done
    echo "quit"
}

for view in 32 192; do
    printf 'frames 2\nsetting view.distance %s\nquit\n' "$view" >"$WORK/set-$view.txt"
    run_game "set-$view" "$WORK/data-$view"
    script_ok "set-$view"
    for mode in seen all; do
        tour "$mode" "$view" >"$WORK/$mode-$view.txt"
        run_game "$mode-$view" "$WORK/data-$view" --scene scene_game --seed 1 --width 640 --height 360
        script_ok "$mode-$view"
    done
    count=0
    for a in "$WORK/seen-$view"/*.png; do
        b="$WORK/all-$view/$(basename "$a")"
        count=$((count + 1))
        if [ ! -f "$b" ]; then
            fail "view $view: $(basename "$a") taken only with hidden chunks left out"
        elif ! cmp -s "$a" "$b"; then
            fail "view $view: picture $(basename "$a") differs with every chunk drawn"
        fi
    done
    [ "$count" -ge 28 ] || fail "view $view: only $count pictures taken"
done

if [ "$FAILED" = 0 ]; then echo "hidden_chunks: all checks passed"; fi
exit "$FAILED"
