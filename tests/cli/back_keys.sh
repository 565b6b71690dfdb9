#!/bin/bash
# Escape and the pad's B go back one step, Return and the pad's A confirm, in every
# window and scene a player meets, headless through the game's own script runner.
# One case a line: a name, the scene to start in (or "-" for the title), script
# lines that open the window, the press, and what must hold after it. The pad's A
# first shows where the focus is and presses on the second go, as it always has.
# Escape in play with no window open is the pause menu's, and tested with it.
# $1 = cubeclaw-world (unused here), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-backkeys.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

ESC="key Escape tap"
RET="key Return tap"
PAD_B="pad button b tap"
PAD_A="pad button a tap
frames 2
pad button a tap"

# Into play on slot 1, whatever the state the stage comes up in.
INTO_PLAY="$(into_play_by_clicks 1 | sed '/^expect state GAMEPLAY$/d')"
SLOTS="click Start
frames 2
expect scene scene_new_load"
CONFIG="$INTO_PLAY
key P tap
frames 2
expect state CONFIG"

# case NAME SCENE OPEN PRESS CHECKS
case_of() {
    local name="$1" scene="$2" open="$3" press="$4" checks="$5" flags=()
    [ "$scene" != - ] && flags=(--scene "$scene")
    {
        echo "frames 3"
        echo "pad plug"
        echo "frames 2"
        echo "$open"
        echo "frames 2"
        echo "$press"
        echo "frames 3"
        echo "$checks"
    } >"$WORK/$name.txt"
    rm -rf "$WORK/data-$name"
    if [ -n "${DAMAGE:-}" ]; then
        mkdir -p "$WORK/data-$name/slot1"
        printf 'not a world' >"$WORK/data-$name/slot1/world.dat"
    fi
    run_game "$name" "$WORK/data-$name" "${flags[@]}"
    script_ok "$name"
}

case_of title-return - "expect scene scene_mainmenu" "$RET" "expect scene scene_new_load"
case_of title-pad-a - "expect scene scene_mainmenu" "$PAD_A" "expect scene scene_new_load"
case_of title-settings-escape - "click btnSettings
frames 2
expect shown btnSettingsBack" "$ESC" "expect hidden btnSettingsBack
expect scene scene_mainmenu
expect shown Start"
case_of title-settings-pad-b - "click btnSettings
frames 2
click btnDisplay
frames 2
expect shown btnDisplayBack" "$PAD_B" "expect hidden btnDisplayBack
expect shown btnSettingsBack"
case_of slots-escape - "$SLOTS" "$ESC" "expect scene scene_mainmenu"
case_of slots-pad-b - "$SLOTS" "$PAD_B" "expect scene scene_mainmenu"
case_of slots-return - "$SLOTS
click Slot2" "$RET" "expect scene scene_event_op"
case_of delete-escape - "$SLOTS
click Slot1
click Delete
frames 2
expect shown btnDeleteCancel" "$ESC" "expect hidden btnDeleteCancel
expect scene scene_new_load"
case_of delete-pad-b - "$SLOTS
click Slot1
click Delete
frames 2
expect shown btnDeleteCancel" "$PAD_B" "expect hidden btnDeleteCancel
expect scene scene_new_load"
case_of credits-escape scene_credit "expect shown btnCreditBack" "$ESC" "frames 150
expect scene scene_mainmenu"
case_of credits-pad-b scene_credit "expect shown btnCreditBack" "$PAD_B" "frames 150
expect scene scene_mainmenu"
case_of credits-back scene_credit "expect scene scene_credit" "click btnCreditBack" "frames 150
expect scene scene_mainmenu"
case_of ending-escape scene_ending "expect scene scene_ending" "$ESC" "frames 150
expect scene scene_mainmenu"
case_of ending-return scene_ending "expect scene scene_ending" "$RET" "frames 150
expect scene scene_mainmenu"
case_of config-escape - "$CONFIG" "$ESC" "expect state GAMEPLAY
expect timescale 1
expect hidden Quit to desktop"
case_of config-pad-b - "$CONFIG" "$PAD_B" "expect state GAMEPLAY
expect timescale 1"
case_of display-escape - "$CONFIG
click btnDisplay
frames 2
expect shown wndDisplay" "$ESC" "expect hidden wndDisplay
expect state CONFIG
$ESC
frames 3
expect state GAMEPLAY"
case_of display-pad-b - "$CONFIG
click btnDisplay
frames 2
expect shown wndDisplay" "$PAD_B" "expect hidden wndDisplay
expect state CONFIG"
case_of controls-escape - "$CONFIG
click btnControls
frames 2
expect shown wndControls" "$ESC" "expect hidden wndControls
expect state CONFIG"
# Escape while a binding listens only ends the listening.
case_of controls-listening - "$CONFIG
click btnControls
frames 2
click btnBind_Jump_0
frames 2" "$ESC" "expect shown wndControls
expect state CONFIG"
case_of inventory-escape - "$INTO_PLAY
key I tap
frames 2
expect state INVENTY" "$ESC" "expect state GAMEPLAY
expect timescale 1
expect hidden Quit to desktop"
case_of inventory-pad-b - "$INTO_PLAY
key I tap
frames 2
expect state INVENTY" "$PAD_B" "expect state GAMEPLAY"
NOTICE="$INTO_PLAY
expect shown btnNoticeOk"
DAMAGE=1 case_of notice-escape - "$NOTICE" "$ESC" "expect hidden btnNoticeOk
expect state CONFIG
expect shown SaveExit"
DAMAGE=1 case_of notice-return - "$NOTICE" "$RET" "expect hidden btnNoticeOk
expect state CONFIG"
DAMAGE=1 case_of notice-pad-a - "$NOTICE" "$PAD_A" "expect hidden btnNoticeOk
expect state CONFIG"
DAMAGE=1 case_of notice-pad-b - "$NOTICE" "$PAD_B" "expect hidden btnNoticeOk
expect state CONFIG"

if [ "$FAILED" = 0 ]; then echo "back_keys: all checks passed"; fi
exit "$FAILED"
