# The one sanitizer build that the test command, scripts/soak.sh and scripts/fuzz.sh
# share (sourced; sets CUBECLAW_SANITIZE_BUILD and CUBECLAW_SANITIZE_CMAKE_ARGS): clang
# with AddressSanitizer and UndefinedBehaviorSanitizer and the libFuzzer targets, so a
# single compile of the tree serves the sanitized suite, the soak run and the fuzzers.
# -O1 with line tables only: asserts stay on (a Debug build), sanitizer reports still
# name file and line, and both the compile and the sanitized runs are far cheaper than
# at -O0 with full debug info, which nobody reads here.
CUBECLAW_SANITIZE_BUILD="${CUBECLAW_SANITIZE_BUILD:-$root/build/sanitize}"
CUBECLAW_SANITIZE_CMAKE_ARGS=(
  -DCMAKE_BUILD_TYPE=Debug
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only"
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"
  -DCUBECLAW_SANITIZE=ON -DCUBECLAW_FUZZ=ON
  # Each target's files compiled a few at a time as one (the files that cannot be are
  # listed in CMakeLists.txt): 9.7 minutes of CPU in place of 17 for this build, which a
  # two-core machine feels most. The Release build keeps one file a compile, so it
  # still tells a file that forgot an include.
  -DCMAKE_UNITY_BUILD=ON
)

# Configures DIR (default the shared one) as that build. An older build there made
# with another compiler is thrown away and made again by cmake.
cubeclaw_configure_sanitize_build() {
  cmake -S "$root" -B "${1:-$CUBECLAW_SANITIZE_BUILD}" "${CUBECLAW_SANITIZE_CMAKE_ARGS[@]}" >/dev/null
}

