#!/usr/bin/env bash
# Plays the play scene headless for MINUTES (default 20) of simulated time at a fixed
# 0.02 s step with seeded random input, under AddressSanitizer and
# UndefinedBehaviorSanitizer. Fails on any sanitizer report, a crash, or resident
# memory that keeps growing after the first minute (the game exits 1 then).
# The build dir is $CUBECLAW_SOAK_BUILD (default build/sanitize, the test command's
# sanitizer build, scripts/lib/sanitize-build.sh); only the cubeclaw target is built
# there. A build dir that already exists is used as it was configured.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-20}"
source "$root/scripts/deps.sh"
source "$root/scripts/lib/sanitize-build.sh"
build="${CUBECLAW_SOAK_BUILD:-$CUBECLAW_SANITIZE_BUILD}"
cubeclaw_install_deps

echo "soak: build cubeclaw in $build"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cubeclaw_configure_sanitize_build "$build"
fi
cmake --build "$build" -j"$(nproc)" --target cubeclaw

export SDL_VIDEODRIVER=offscreen
export ALSOFT_DRIVERS=null
export MESA_SHADER_CACHE_DISABLE=true  # a scratch home: the cache would never be read again
# ASan holds freed memory back (256 MB by default) to catch late uses and keeps freed
# pages until told to return them; while the quarantine fills, resident memory climbs
# whatever the game does. A small quarantine and pages handed back promptly let memory
# settle within the first minute, so growth after it is the game's own.
# No leak check at the end: LLVM 14's checker can crash on the whole game's exit (see
# the command-line tests in CMakeLists.txt); the unit suite checks for leaks.
export ASAN_OPTIONS="quarantine_size_mb=16:allocator_release_to_os_interval_ms=100:${ASAN_OPTIONS:-}:detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:${LSAN_OPTIONS:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-soak.XXXXXX")"
trap 'rm -rf "$work"' EXIT

echo "soak: $minutes min of play at 0.02 s a frame"
rc=0
"$build/cubeclaw" --headless --soak "$((minutes * 60))" --fixed-dt 0.02 --data-dir "$work/data" --seed 1 \
  >"$work/out" 2>"$work/err" || rc=$?
grep '^soak:' "$work/out" || true
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$work/err"; then
  echo "soak: FAILED: a sanitizer report:" >&2
  grep -E -A30 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/err" | head -60 >&2
  exit 1
fi
if [ "$rc" != 0 ]; then
  echo "soak: FAILED: cubeclaw exited $rc" >&2
  tail -n 20 "$work/err" >&2
  exit 1
fi
if ! grep -q '^soak: done' "$work/out"; then
  echo "soak: FAILED: the run did not finish" >&2
  exit 1
fi
echo "soak: passed"
