#!/bin/bash
# Where a new game wakes the player: on open ground, whichever area is picked and
# whatever the seed. A first run finds the spot ("player placed at X Y Z on GROUND",
# the feet a cell above the first air cell), which must be dirt or stone, never a
# tree; a second run of the same seed checks the world there: the ground cell is
# what the log said, the body's and the head's cells and those around them are air,
# and so is the column up to the sky, so the first view is no canopy.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-wake.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

# into_area AREA: the click path into play, picking AREA on the area select.
into_area() {
    into_play_by_clicks 1 | sed "s/^click eriaB$/click $1/"
}

# wake NAME SEED AREA: the two runs; AREA "-" starts straight in the play scene.
wake() {
    local name="$1" seed="$2" area="$3" start flags=()
    if [ "$area" = - ]; then
        start="frames 3
expect scene scene_game
frames 30"
        flags=(--scene scene_game)
    else
        start="$(into_area "$area")"
    fi
    printf '%s\nframes 30\nquit\n' "$start" >"$WORK/$name-find.txt"
    run_game "$name-find" "$WORK/data-$name-find" "${flags[@]}" --seed "$seed"
    script_ok "$name-find"
    local at x y z on ground id
    at="$(sed -n 's/.*player placed at //p' "$WORK/$name-find.err" "$WORK/$name-find.out" | head -n 1)"
    read -r x y z on ground <<<"$at"
    if [ -z "${ground:-}" ]; then
        fail "$name: no placement logged"
        return
    fi
    case "$ground" in
    dirt) id=1 ;;
    stone) id=2 ;;
    *)
        fail "$name: woke at $x $y $z on $ground"
        return
        ;;
    esac
    {
        echo "$start"
        echo "frames 30"
        echo "expect block $x $((y - 2)) $z $id"
        # The first air cell is y - 1: it, the two above and their neighbours are air.
        for dy in -1 0 1; do
            for dx in -1 0 1; do
                for dz in -1 0 1; do echo "expect block $((x + dx)) $((y + dy)) $((z + dz)) 0"; done
            done
        done
        for ((up = y + 2; up < 32; ++up)); do echo "expect block $x $up $z 0"; done
        echo "quit"
    } >"$WORK/$name-check.txt"
    run_game "$name-check" "$WORK/data-$name-check" "${flags[@]}" --seed "$seed"
    script_ok "$name-check"
}

for area in eriaA eriaB eriaC; do wake "seed1-$area" 1 "$area"; done
for seed in 2 3 7 11 29; do wake "seed$seed" "$seed" -; done

exit $FAILED
