# The sanitizer builds the test command, scripts/soak.sh and scripts/fuzz.sh share
# (sourced; sets CUBECLAW_SANITIZE_BUILD and CUBECLAW_FUZZ_BUILD and their cmake
# arguments):
# - build/sanitize: gcc with AddressSanitizer and UndefinedBehaviorSanitizer, for the
#   sanitized suite and the soak run. clang 14's LeakSanitizer can crash in its own
#   exit-time check ("Tracer caught signal 11") on a loaded two-core machine, which
#   gcc's runtime does not, so the suite stays on gcc.
# - build/fuzz: clang with both sanitizers and libFuzzer; only the fuzz targets and
#   the libraries they link are built there.
# Both at -O1 with little debug info: asserts stay on (a Debug build), sanitizer
# reports still name file and line, and both the compile and the sanitized runs are
# far cheaper than at -O0 with full debug info, which nobody reads here.
CUBECLAW_SANITIZE_BUILD="${CUBECLAW_SANITIZE_BUILD:-$root/build/sanitize}"
CUBECLAW_FUZZ_BUILD="${CUBECLAW_FUZZ_BUILD:-$root/build/fuzz}"
CUBECLAW_SANITIZE_CMAKE_ARGS=(
  -DCMAKE_BUILD_TYPE=Debug
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
  -DCUBECLAW_SANITIZE=ON -DCUBECLAW_FUZZ=OFF
)
CUBECLAW_FUZZ_CMAKE_ARGS=(
  -DCMAKE_BUILD_TYPE=Debug
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only"
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"
  -DCUBECLAW_SANITIZE=ON -DCUBECLAW_FUZZ=ON
)

# Configures DIR (default build/sanitize) as the gcc sanitizer build. An older build
# there made with another compiler is thrown away and made again by cmake.
cubeclaw_configure_sanitize_build() {
  cmake -S "$root" -B "${1:-$CUBECLAW_SANITIZE_BUILD}" "${CUBECLAW_SANITIZE_CMAKE_ARGS[@]}" >/dev/null
}

# Configures DIR (default build/fuzz) as the clang fuzz build.
cubeclaw_configure_fuzz_build() {
  cmake -S "$root" -B "${1:-$CUBECLAW_FUZZ_BUILD}" "${CUBECLAW_FUZZ_CMAKE_ARGS[@]}" >/dev/null
}
