#!/bin/bash
# Each advert where a player meets it, headless: the banner at the top of the title
# and of the save-slot menu; after the opening story the interstitial, then the
# native panel under the area map until its close button is pressed (Escape
# closes the advert in front, as its close button does); "More games"
# (the ad wall) and "Store page" on the ending and on the credits, where the wall
# opens full screen over the scene and its close button takes it away. (The store
# button is only looked for: pressing it would open a browser.)
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-ads.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

expect_ok() {
    run_game "$1" "$WORK/data-$1"
    script_ok "$1"
}

BANNER="HouseAdBanner 300002"

# the wall's button opens its full-screen advert, whose close button takes it away
wall_opens_and_closes() {
    cat <<EOF
expect shown btnAdWall
expect shown btnStore
click btnAdWall
frames 2
expect log ads: show fullscreen spot
expect shown HouseAdFullScreen
# an advert takes no press in its first half second
frames 35
click btnAdClose
frames 2
expect hidden HouseAdFullScreen
EOF
}

# --- the menus: the banner, the interstitial, the native panel ------------------------------
cat >"$WORK/menus.txt" <<EOF
frames 3
expect scene scene_mainmenu
expect shown $BANNER
click Start
frames 2
expect scene scene_new_load
expect shown $BANNER
click Slot1
frames 2
click Start
frames 2
expect scene scene_event_op
expect hidden $BANNER
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 3
expect scene scene_map_select
expect shown HouseAdFullScreen
# an advert takes no press in its first half second
frames 35
# Escape closes the advert in front as its close button does
key Escape tap
frames 2
expect hidden HouseAdFullScreen
expect shown ad_imobile_nativeWide
expect shown AdTitle
click btnAdClose
frames 2
expect hidden ad_imobile_nativeWide
click eriaB
frames 2
click Start
frames 3
expect scene scene_game
expect hidden $BANNER
EOF
expect_ok menus

# --- the credits, from the title ------------------------------------------------------------
cat >"$WORK/credit.txt" <<EOF
frames 3
click Credit
frames 2
expect scene scene_credit
$(wall_opens_and_closes)
expect scene scene_credit
EOF
expect_ok credit

# --- the ending (reached by play in full_path.sh; here it is started on its own) ------------
cat >"$WORK/ending.txt" <<EOF
frames 3
expect scene scene_ending
$(wall_opens_and_closes)
expect scene scene_ending
EOF
"$GAME" --headless --fixed-dt 0.02 --seed 7 --data-dir "$WORK/data-ending" --scene scene_ending \
    --script "$WORK/ending.txt" >"$WORK/ending.out" 2>"$WORK/ending.err"
echo $? >"$WORK/ending.rc"
script_ok ending

if [ "$FAILED" = 0 ]; then echo "ads: all checks passed"; fi
exit "$FAILED"
