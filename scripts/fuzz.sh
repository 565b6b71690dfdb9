#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan + UBSan, leak checks on) in
# the sanitizer build (scripts/lib/sanitize-build.sh; $CUBECLAW_FUZZ_BUILD names
# another) and runs each for SECONDS (default 30), all at once. Fails on any
# crash, leak, sanitizer report or broken check; prints one line per target.
# New inputs go to the build's own corpus; fuzz/corpus/<target>/ holds the seeds and is
# only read. Crashing inputs land in <build>/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
source "$root/scripts/lib/sanitize-build.sh"
build="${CUBECLAW_FUZZ_BUILD:-$CUBECLAW_SANITIZE_BUILD}"

echo "fuzz: configure and build in $build"
cubeclaw_configure_sanitize_build "$build"
targets=()
for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# Last wins: a sanitizer report ends the run through libFuzzer, which then keeps the
# input and exits with -error_exitcode.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/artifacts"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  # No input of a few KiB may make a reader ask for 64 MiB at once.
  "$build/$t" -max_total_time="$seconds" -error_exitcode=77 -timeout=10 -malloc_limit_mb=64 -detect_leaks=1 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
    "$build/corpus/$t" "$root/fuzz/corpus/$t" >"$build/$t.log" 2>&1 &
  pids+=($!)
done

# The number after "NAME: " in the last status line that has one; empty if none
# (a target that fails on a seed never prints a status line).
last_count() {
  grep -o "$1: [0-9]*" "$2" | tail -n1 | cut -d' ' -f2 || true
}

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  log="$build/$t.log"
  rc=0
  wait "${pids[$i]}" || rc=$?
  # The last status line has the coverage; the final stats have the run count.
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)"
  cov="$(last_count cov "$log")"
  ft="$(last_count ft "$log")"
  corp="$(last_count corp "$log")"
  if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|check failed:' "$log"; then
    echo "fuzz: $t FAILED (exit $rc) after ${runs:-?} runs; log $log:"
    grep -E -m 20 'ERROR:|runtime error:|check failed:|SUMMARY:|artifact|Test unit written' "$log" | sed 's/^/  /' || true
    failed=1
  else
    echo "fuzz: $t ok: ${runs:-?} runs in ${seconds} s, coverage ${cov:-?} edges, ${ft:-?} features, corpus ${corp:-?} inputs"
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: failed" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets ran clean"
