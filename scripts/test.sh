#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build
# (gcc, Release), and one clang build under AddressSanitizer and
# UndefinedBehaviorSanitizer that also holds the fuzz targets; then two minutes of
# random play in the sanitizer build (scripts/soak.sh) and each fuzz target for 30
# seconds (scripts/fuzz.sh), both on that same build. After the normal build's suite
# the browser build and its test in headless Chromium (scripts/web.sh --test, which
# first fills the web libraries' cache when it is empty).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
source "$root/scripts/lib/sanitize-build.sh"
cubeclaw_install_deps
cubeclaw_install_deps "${CUBECLAW_NET_TEST_PACKAGES[@]}"
jobs="$(nproc)"
# The command-line tests wait on sockets, timers and other processes as well as
# computing, so on a small machine one test more than the cores keeps them busy (two
# cores: the Release suite 301 s -> 267 s).
test_jobs=$((jobs <= 4 ? jobs + 1 : jobs))
# Tests render through SDL's offscreen driver with Mesa's software GL and never need
# a display or a sound card.
export SDL_VIDEODRIVER=offscreen
export ALSOFT_DRIVERS=null
# Each test has a scratch home, so Mesa's shader cache would never be read again.
export MESA_SHADER_CACHE_DISABLE=true
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:${LSAN_OPTIONS:-}"

# cpu_so_far WHAT: one line with the CPU (user, system) the command's children have
# used so far and the wall time since the start, so a slow phase shows in the log.
cpu_so_far() {
  # times must run in this shell (not in a pipe or $(...)) to see its children.
  times >"$cpu_log"
  echo "test: $1 done; CPU so far (user, system): $(tail -n1 "$cpu_log"); wall so far $((SECONDS / 60))m$((SECONDS % 60))s"
}
cpu_log="$(mktemp)"
trap 'rm -f "$cpu_log"' EXIT

# build_and_run NAME BUILD_DIR: builds everything configured there and runs its suite.
build_and_run() {
  local name="$1" build="$2"
  echo "test: [$name] build in $build"
  cmake --build "$build" -j"$jobs"
  cpu_so_far "[$name] build"
  echo "test: [$name] running"
  (cd "$build" && ctest --output-on-failure -j"$test_jobs" --timeout 600)
  cpu_so_far "[$name] suite"
}

echo "test: [check] configure build/check"
cmake -S "$root" -B "$root/build/check" -DCMAKE_BUILD_TYPE=Release >/dev/null
build_and_run check "$root/build/check"
echo "test: [web] browser build and test"
CUBECLAW_WEB_JOBS="$jobs" WEB_JOBS="$jobs" bash "$root/scripts/web.sh" --test
cpu_so_far "[web] build and browser test"
echo "test: [sanitize] configure $CUBECLAW_SANITIZE_BUILD"
cubeclaw_configure_sanitize_build
build_and_run sanitize "$CUBECLAW_SANITIZE_BUILD"
# Two minutes of random play in the sanitizer build: one to settle, one to watch memory.
CUBECLAW_SOAK_BUILD="$CUBECLAW_SANITIZE_BUILD" bash "$root/scripts/soak.sh" 2
cpu_so_far "soak"
CUBECLAW_FUZZ_BUILD="$CUBECLAW_SANITIZE_BUILD" bash "$root/scripts/fuzz.sh" 30
cpu_so_far "fuzz"
echo "test: all suites passed"
