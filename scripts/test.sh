#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build,
# and one under AddressSanitizer and UndefinedBehaviorSanitizer; then two minutes of
# random play in the sanitizer build (scripts/soak.sh) and each fuzz target for 30
# seconds (scripts/fuzz.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
cubeclaw_install_deps
jobs="$(nproc)"
# Tests render through SDL's offscreen driver with Mesa's software GL and never need
# a display or a sound card.
export SDL_VIDEODRIVER=offscreen
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:${LSAN_OPTIONS:-}"

run_suite() {
  local name="$1"; shift
  local build="$root/build/$name"
  echo "test: [$name] configure and build in $build"
  cmake -S "$root" -B "$build" "$@" >/dev/null
  cmake --build "$build" -j"$jobs"
  echo "test: [$name] running"
  (cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 600)
}

run_suite check -DCMAKE_BUILD_TYPE=Release
run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DCUBECLAW_SANITIZE=ON
# Two minutes of random play in the sanitizer build: one to settle, one to watch memory.
CUBECLAW_SOAK_BUILD="$root/build/sanitize" bash "$root/scripts/soak.sh" 2
bash "$root/scripts/fuzz.sh" 30
echo "test: all suites passed"
