#!/bin/bash
# Scripts the game must refuse before it starts: a folder, a device that never ends,
# a pipe, a file far bigger than any script, a missing file. Each ends the run at
# once with a non-zero exit and one error line naming the file and the reason,
# without reading the whole input first. A plain script with Windows line ends and
# no final line break still runs, and the bytes it quotes in an error are escaped.
# $1 = cubeclaw-world (unused), $2 = cubeclaw.
set -u
GAME="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-bad-script.XXXXXX")"
WRITER=""
cleanup() {
    [ -n "$WRITER" ] && signal_job TERM "$WRITER"
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/kit.sh"
export HOME="$WORK/home"
mkdir -p "$HOME"

# The memory cap and the time limit below only keep a game that reads /dev/zero whole
# or waits on a pipe from taking the machine down or hanging the test run with it. A
# sanitizer build maps terabytes of shadow memory at start, so it runs uncapped.
CAP=4000000
# (gcc links the runtime as a library, clang into the binary: both name __asan_init.)
grep -qa '__asan_init' "$GAME" && CAP=unlimited

# game SCRIPT: the game on SCRIPT, stderr in $WORK/err, exit code in $WORK/rc.
game() {
    (
        ulimit -v "$CAP"
        timeout 120 "$GAME" --headless --fixed-dt 0.02 --data-dir "$WORK/data" --script "$1" >/dev/null 2>"$WORK/err"
    )
    echo $? >"$WORK/rc"
}

mkdir "$WORK/folder"
mkfifo "$WORK/pipe"
# A writer on the pipe, so that a game which opens it reads a complete script and
# passes, instead of waiting for ever.
(printf 'quit\n' >"$WORK/pipe") &
WRITER=$!
truncate -s 5M "$WORK/huge.txt"  # 5 MiB of NUL bytes, sparse: nothing real on disk

# path|reason that the one error line must hold
while IFS='|' read -r path reason; do
    game "$path"
    rc=$(cat "$WORK/rc")
    [ "$rc" != 0 ] || fail "script $path: exit 0, expected a refusal"
    [ "$rc" != 124 ] || fail "script $path: still running after 120 s"
    [ "$(wc -l <"$WORK/err")" = 1 ] || fail "script $path: $(wc -l <"$WORK/err") lines on stderr: $(head -c 600 "$WORK/err")"
    grep -qF "cubeclaw: error: script $path $reason" "$WORK/err" ||
        fail "script $path: error '$(head -c 300 "$WORK/err")' lacks '$reason'"
done <<CASES
$WORK/folder|is a folder, not a file
/dev/zero|is not a regular file
$WORK/pipe|is not a regular file
$WORK/huge.txt|is 5242880 bytes, more than the 4194304 allowed
$WORK/none.txt|does not exist
CASES

# Line by line, whatever the line ends: CRLF lines and a last line with no break.
printf 'frames 2\r\nexpect scene scene_mainmenu\r\nquit' >"$WORK/crlf.txt"
game "$WORK/crlf.txt"
[ "$(cat "$WORK/rc")" = 0 ] || fail "CRLF script exited $(cat "$WORK/rc"): $(cat "$WORK/err")"

# An unknown command that holds an escape sequence is reported, not played to the terminal.
printf 'frames 1\nbogus \033[2J\n' >"$WORK/escape.txt"
game "$WORK/escape.txt"
[ "$(cat "$WORK/rc")" = 1 ] || fail "escape script exited $(cat "$WORK/rc")"
grep -qF 'script:2: unknown command: bogus \x1b[2J' "$WORK/err" || fail "escape not shown as \\x1b: $(grep -a '^script:' "$WORK/err" | od -c | head -3)"
grep -q $'\033' "$WORK/err" && fail "a raw escape byte reached stderr"

# A script saved with a UTF-8 byte order mark runs from its first line.
printf '\xef\xbb\xbfframes 2\nexpect scene scene_mainmenu\nquit\n' >"$WORK/bom.txt"
game "$WORK/bom.txt"
[ "$(cat "$WORK/rc")" = 0 ] || fail "a script with a byte order mark exited $(cat "$WORK/rc"): $(grep -a '^script:' "$WORK/err")"

# An unknown command of megabytes is named, not echoed whole.
{ printf 'frames 1\nbogus'; head -c 4000000 /dev/zero | tr '\0' 'x'; printf '\n'; } >"$WORK/long-command.txt"
game "$WORK/long-command.txt"
[ "$(cat "$WORK/rc")" = 1 ] || fail "a long unknown command exited $(cat "$WORK/rc")"
grep -q '^script:2: unknown command: bogusxxx.*\.\.\. (4000005 bytes in all)$' "$WORK/err" ||
    fail "the long command's error: $(grep -a '^script:' "$WORK/err" | head -c 300)"
[ "$(wc -c <"$WORK/err")" -lt 100000 ] || fail "stderr holds $(wc -c <"$WORK/err") bytes"

# With neither XDG_DATA_HOME nor HOME, the data folder comes from the user database;
# a user it does not know gets a refusal, not a folder under the working folder.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    mkdir -p "$WORK/cwd"
    chmod 0777 "$WORK" "$WORK/cwd"
    (cd "$WORK/cwd" && env -u HOME -u XDG_DATA_HOME setpriv --reuid 54321 --regid 54321 --clear-groups \
        "$GAME" --headless --fixed-dt 0.02 --script "$WORK/crlf.txt" >/dev/null 2>"$WORK/err")
    rc=$?
    [ "$rc" = 1 ] || fail "a user with no home exited $rc: $(tail -3 "$WORK/err")"
    grep -q '^cubeclaw: error: no data folder: .*give one with --data-dir$' "$WORK/err" || fail "no home said: $(cat "$WORK/err")"
    [ -z "$(ls -A "$WORK/cwd")" ] || fail "a user with no home wrote into the working folder: $(ls -A "$WORK/cwd")"
else
    echo "SKIP: a user unknown to the user database needs root (setpriv)"
fi

exit $FAILED
