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

# The click path from the title into play, shared with the tools.
. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/into-play.sh"
