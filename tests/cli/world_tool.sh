#!/bin/bash
# The world tool end to end: new, stats, resave, determinism, and refusal of bad
# files with exit 2, one error line on stderr and the output file left alone.
# $1 = cubeclaw-world, $2 = cubeclaw (unused here).
set -u
TOOL="$1"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-world-cli.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
FAILED=0

fail() {
    echo "FAIL: $*" >&2
    FAILED=1
}

# Runs the tool; keeps stdout, stderr and the exit code in $WORK/out, err, rc.
run() {
    "$TOOL" "$@" >"$WORK/out" 2>"$WORK/err"
    echo $? >"$WORK/rc"
}

expect_ok() {
    run "$@"
    [ "$(cat "$WORK/rc")" = 0 ] || fail "$* exited $(cat "$WORK/rc"): $(cat "$WORK/err")"
    [ ! -s "$WORK/err" ] || fail "$* wrote to stderr: $(cat "$WORK/err")"
}

# expect_refused PATTERN ARGS...: exit 2, exactly one error line matching PATTERN.
expect_refused() {
    local pattern="$1"
    shift
    run "$@"
    [ "$(cat "$WORK/rc")" = 2 ] || fail "$* exited $(cat "$WORK/rc"), expected 2"
    [ "$(wc -l <"$WORK/err")" = 1 ] || fail "$* wrote $(wc -l <"$WORK/err") lines to stderr: $(cat "$WORK/err")"
    grep -q "^cubeclaw-world: error: .*$pattern" "$WORK/err" || fail "$*: error line '$(cat "$WORK/err")' lacks '$pattern'"
    [ ! -s "$WORK/out" ] || fail "$* wrote to stdout: $(cat "$WORK/out")"
}

# --- new and stats --------------------------------------------------------------
expect_ok new --seed 7 "$WORK/a.dat"
[ -s "$WORK/a.dat" ] || fail "new wrote no file"
[ ! -s "$WORK/out" ] || fail "new printed: $(cat "$WORK/out")"
expect_ok stats "$WORK/a.dat"
cp "$WORK/out" "$WORK/a.stats"
head -1 "$WORK/a.stats" | grep -qx "size 128 32 128" || fail "stats size line: $(head -1 "$WORK/a.stats")"
grep -v '^size ' "$WORK/a.stats" | grep -qvE '^(id [0-9]+ count [0-9]+|chunk [0-9]+ [0-9]+ [0-9]+ faces [0-9]+|total_faces [0-9]+)$' &&
    fail "stats lines malformed: $(cat "$WORK/a.stats")"
# One line per chunk of the 8 x 2 x 8 chunk grid, x outer, then y, then z, and a total
# that is their sum.
[ "$(grep -c '^chunk ' "$WORK/a.stats")" = 128 ] || fail "stats has $(grep -c '^chunk ' "$WORK/a.stats") chunk lines"
[ "$(grep '^chunk ' "$WORK/a.stats" | sed -n '1p;2p;9p' | cut -d' ' -f2-4 | tr '\n' ';')" = "0 0 0;0 0 1;0 1 0;" ] ||
    fail "chunk lines out of order"
faces=$(awk '/^chunk /{s+=$6} END{print s}' "$WORK/a.stats")
grep -qx "total_faces $faces" "$WORK/a.stats" || fail "total_faces is not the sum $faces"
[ "$faces" -gt 10000 ] || fail "a generated world shows only $faces faces"
for id in 0 1 2 3 4 6; do
    grep -q "^id $id count [1-9]" "$WORK/a.stats" || fail "stats lacks id $id"
done
total=$(awk '/^id /{s+=$4} END{print s}' "$WORK/a.stats")
[ "$total" = 524288 ] || fail "counts add up to $total, not 524288"
ids=$(awk '/^id /{print $2}' "$WORK/a.stats" | tr '\n' ' ')
[ "$ids" = "$(awk '/^id /{print $2}' "$WORK/a.stats" | sort -n | tr '\n' ' ')" ] || fail "ids not ascending: $ids"

# --- determinism: the terrain has no seed; trees follow the seed ------------------
expect_ok new --no-trees "$WORK/t1.dat"
expect_ok new --no-trees --seed 99 "$WORK/t2.dat"
cmp -s "$WORK/t1.dat" "$WORK/t2.dat" || fail "two worlds without trees differ"
expect_ok stats "$WORK/t1.dat"
grep -qE '^id (3|4) ' "$WORK/out" && fail "a world without trees holds trunk or leaves"
cp "$WORK/out" "$WORK/t1.stats"
expect_ok stats "$WORK/t2.dat"
cmp -s "$WORK/out" "$WORK/t1.stats" || fail "stats of two worlds without trees differ"
expect_ok new --seed 7 "$WORK/a2.dat"
cmp -s "$WORK/a.dat" "$WORK/a2.dat" || fail "the same seed gave different worlds"

# --- resave ---------------------------------------------------------------------
expect_ok resave "$WORK/a.dat" "$WORK/b.dat"
cmp -s "$WORK/a.dat" "$WORK/b.dat" || fail "resave changed the file"
printf 'old content' >"$WORK/c.dat"
expect_ok resave "$WORK/t1.dat" "$WORK/c.dat"
cmp -s "$WORK/t1.dat" "$WORK/c.dat" || fail "resave over an existing file did not replace it"
ls "$WORK" | grep -q '\.tmp' && fail "a temporary file was left behind"

# --- refused input leaves OUT alone ---------------------------------------------
printf 'keep me' >"$WORK/out.dat"
check_untouched() {
    [ "$(cat "$WORK/out.dat")" = "keep me" ] || fail "$1: the output file was changed"
}

expect_refused "file not found" stats "$WORK/missing.dat"
[ ! -e "$WORK/missing.dat" ] || fail "reading a missing file created it"
expect_refused "file not found" resave "$WORK/missing.dat" "$WORK/out.dat"
check_untouched missing

head -c 3000 "$WORK/a.dat" >"$WORK/truncated.dat"
expect_refused "truncated.dat: compressed data ends early" resave "$WORK/truncated.dat" "$WORK/out.dat"
check_untouched truncated

head -c 4096 /dev/urandom | tr '\000-\377' 'garbage garbage ' >"$WORK/garbage.dat"
expect_refused "garbage.dat: not a valid zlib stream" resave "$WORK/garbage.dat" "$WORK/out.dat"
check_untouched garbage

# Crafted content: version, x, y, z, chunk size, then the cells.
craft() {
    python3 - "$@" <<'PY'
import struct, sys, zlib
out, x, y, z, cs, fill = sys.argv[1], *map(int, sys.argv[2:7])
cells = bytes([fill]) * (max(x, 0) * max(y, 0) * max(z, 0)) if x * y * z <= 1 << 22 else b""
open(out, "wb").write(zlib.compress(struct.pack("<5i", 0, x, y, z, cs) + cells, 1))
PY
}
craft "$WORK/absurd.dat" 100000 100000 100000 16 0
expect_refused "absurd.dat: size 100000 x 100000 x 100000 exceeds 1024 x 256 x 1024" resave "$WORK/absurd.dat" "$WORK/out.dat"
check_untouched absurd
craft "$WORK/negative.dat" -16 32 32 16 0
expect_refused "negative.dat: size -16 x 32 x 32 is not positive" stats "$WORK/negative.dat"
craft "$WORK/nochunk.dat" 32 32 32 0 0
expect_refused "nochunk.dat: chunk size 0 is not positive" resave "$WORK/nochunk.dat" "$WORK/out.dat"
check_untouched nochunk
# Tiny chunks (one object each: a 128 x 32 x 128 world of 1-cell chunks takes
# gigabytes) and chunks that do not tile the world are refused, the file kept.
craft "$WORK/chunk1.dat" 32 32 32 1 0
expect_refused "chunk1.dat: chunk size 1 is below 4" resave "$WORK/chunk1.dat" "$WORK/out.dat"
check_untouched chunk1
[ -s "$WORK/chunk1.dat" ] || fail "a refused file was removed"
craft "$WORK/chunk3.dat" 32 32 32 3 0
expect_refused "chunk3.dat: chunk size 3 is below 4" stats "$WORK/chunk3.dat"
craft "$WORK/chunk12.dat" 32 32 32 12 0
expect_refused "chunk12.dat: chunk size 12 does not divide a world of 32 x 32 x 32" resave "$WORK/chunk12.dat" "$WORK/out.dat"
check_untouched chunk12
craft "$WORK/chunky.dat" 32 24 32 16 0
expect_refused "chunky.dat: chunk size 16 does not divide a world of 32 x 24 x 32" stats "$WORK/chunky.dat"
craft "$WORK/unknown.dat" 16 16 16 16 7
expect_refused "unknown.dat: cell (0, 0, 0) holds unknown block id 7" resave "$WORK/unknown.dat" "$WORK/out.dat"
check_untouched unknown
craft "$WORK/small.dat" 16 16 16 16 2
expect_ok stats "$WORK/small.dat"
[ "$(cat "$WORK/out")" = "$(printf 'size 16 16 16\nid 2 count 4096\nchunk 0 0 0 faces 0\ntotal_faces 0')" ] || fail "stats of a crafted world: $(cat "$WORK/out")"

# --- the largest legal world -----------------------------------------------------
# 1024 x 256 x 1024 at chunk 16: stats meshes its 65,536 chunks one at a time, so it
# needs about the memory of the world itself (the grid and its decoded file, about
# 540 MB), not of every chunk's mesh at once (gigabytes). The cap is what fails; how
# fast it goes is measured by BM_ChunkFaceCount in cubeclaw-bench. A sanitizer build
# maps terabytes of shadow memory at start, so it runs uncapped.
python3 - "$WORK/largest.dat" <<'PY'
import struct, sys, zlib
x, y, z = 1024, 256, 1024
c = zlib.compressobj(1)
parts = [c.compress(struct.pack("<5i", 0, x, y, z, 16))]
# Hills: each column dirt up to a height between 60 and 99, air above.
for i in range(x):
    parts.append(c.compress(b"".join(bytes([2]) * (60 + (i * 13 + k * 7) % 40) + bytes(y - 60 - (i * 13 + k * 7) % 40)
                                     for k in range(z))))
parts.append(c.flush())
open(sys.argv[1], "wb").write(b"".join(parts))
PY
CAP=1500000
grep -qa '__asan_init' "$TOOL" && CAP=unlimited
(ulimit -v "$CAP" && "$TOOL" stats "$WORK/largest.dat" >"$WORK/out" 2>"$WORK/err")
rc=$?
[ "$rc" = 0 ] || fail "stats of the largest world exited $rc within $CAP KB: $(head -c 300 "$WORK/err")"
head -1 "$WORK/out" | grep -qx "size 1024 256 1024" || fail "largest world's size line: $(head -1 "$WORK/out")"
[ "$(grep -c '^chunk ' "$WORK/out")" = 65536 ] || fail "largest world: $(grep -c '^chunk ' "$WORK/out") chunk lines"
faces=$(awk '/^chunk /{s+=$6} END{print s}' "$WORK/out")
grep -qx "total_faces $faces" "$WORK/out" || fail "largest world: total_faces is not the sum $faces"
[ "$faces" -gt 1000000 ] || fail "the largest world shows only $faces faces"
rm -f "$WORK/largest.dat" "$WORK/out"

# --- bad arguments --------------------------------------------------------------
expect_refused "usage" 
expect_refused "unknown command" explode "$WORK/out.dat"
expect_refused "stats takes 1 file" stats
expect_refused "resave takes 2 files" resave "$WORK/a.dat"
expect_refused "unknown option --fast" new --fast "$WORK/out.dat"
expect_refused "--seed needs a whole number" new --seed many "$WORK/out.dat"
check_untouched arguments
expect_refused "cannot create" new "$WORK/no/such/dir/w.dat"

if [ "$FAILED" = 0 ]; then echo "world tool: all checks passed"; fi
exit "$FAILED"
