# Shared by the game's command-line test scripts, which source it. CTest runs only
# the scripts directly in tests/cli/, so this file is never a test of its own.
# A script sets GAME (the game binary) and WORK (its scratch folder) first.

FAILED=0

# fail MESSAGE: the test fails, and says why.
fail() {
    echo "FAIL: $*" >&2
    FAILED=1
}

# run_game NAME DATA: the game on script $WORK/NAME.txt keeping its saves in DATA,
# output in $WORK/NAME.out/.err, exit code in $WORK/NAME.rc. A fixed seed and frame
# time keep the trees, and with them every run, the same.
run_game() {
    "$GAME" --headless --fixed-dt 0.02 --seed 7 --data-dir "$2" --script "$WORK/$1.txt" >"$WORK/$1.out" 2>"$WORK/$1.err"
    echo $? >"$WORK/$1.rc"
}

# script_ok NAME: fails the test unless script NAME (already run) passed.
script_ok() {
    [ "$(cat "$WORK/$1.rc")" = 0 ] || fail "script $1 exited $(cat "$WORK/$1.rc"): $(grep '^script:' "$WORK/$1.err")"
}

# into_play_by_clicks SLOT: script lines from the title into play in SLOT, a slot
# never played, by clicking the widgets by name: the opening story, the advert, the
# forest, Start. The player then stands at 64 17.52 40 facing +z.
into_play_by_clicks() {
    cat <<EOF
frames 3
expect scene scene_mainmenu
click Start
frames 2
expect scene scene_new_load
click Slot$1
frames 2
click Start
frames 2
expect scene scene_event_op
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 3
expect scene scene_map_select
click btnAdClose
frames 2
click eriaB
frames 2
click Start
frames 3
expect scene scene_game
expect state GAMEPLAY
frames 30
EOF
}
