# Shared by the game's command-line test scripts, which source it. CTest runs only
# the scripts directly in tests/cli/, so this file is never a test of its own.
# A script sets GAME (the game binary) and WORK (its scratch folder) first.

FAILED=0

# The scripts never see the person's own folders: HOME and the XDG folders point
# into the scratch folder, so a run that forgot --data-dir (or a tool that asks SDL
# for the per-user folder) still keeps its files there, and run_game checks that the
# game said so.
export HOME="$WORK/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

# fail MESSAGE: the test fails, and says why.
fail() {
    echo "FAIL: $*" >&2
    FAILED=1
}

# signal_job SIGNAL PID: sends SIGNAL to PID only while it is a running background
# job of this script. The shell reaps a job that ended at once, and on a busy machine
# its number soon belongs to another process, perhaps another test's script, whose
# exit trap would then delete that test's scratch folder in the middle of its run.
# (kill -0 cannot tell: it succeeds for the new owner of the number.)
signal_job() {
    jobs -pr | grep -qx "$2" && kill -s "$1" "$2" 2>/dev/null
}

# run_game NAME DATA [FLAG...]: the game on script $WORK/NAME.txt keeping its saves
# in DATA, output in $WORK/NAME.out/.err, exit code in $WORK/NAME.rc. A fixed seed
# and frame time keep the trees, and with them every run, the same. Further flags go
# to the game: `run_game NAME DATA --jitter 5` replays a hitchy frame rate (uneven
# steps around 0.02 s and now and then a 0.25 s frame, the same for the same seed).
run_game() {
    local name="$1" data="$2"
    shift 2
    "$GAME" --headless --fixed-dt 0.02 --seed 7 --data-dir "$data" --script "$WORK/$name.txt" "$@" \
        >"$WORK/$name.out" 2>"$WORK/$name.err"
    echo $? >"$WORK/$name.rc"
    data_dir_ok "$name"
}

# data_dir_ok NAME: fails the test if run NAME kept its data anywhere but inside
# the scratch folder.
data_dir_ok() {
    local said
    said="$(sed -n 's/.*data directory: //p' "$WORK/$1.err" | head -n 1)"
    case "$said" in
    "$WORK"/*) ;;
    *) fail "run $1 kept its data in '${said:-nowhere it said}', outside $WORK" ;;
    esac
}

# script_ok NAME: fails the test unless script NAME (already run) passed.
script_ok() {
    local rc
    rc="$(cat "$WORK/$1.rc")"
    [ "$rc" = 0 ] && return 0
    fail "script $1 exited $rc: $(grep '^script:' "$WORK/$1.err")"
    # A crash or a sanitizer's abort says more than the script lines: show its end.
    if [ "$rc" -gt 1 ]; then tail -n 40 "$WORK/$1.err" >&2; fi
}

# The click path from the title into play, shared with the tools.
. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/into-play.sh"
