#!/usr/bin/env bash
# Builds the Debian package: a Release build in $CUBECLAW_PACKAGE_BUILD (default
# build/release), then CPack, then lintian over the result (it fails on an error;
# warnings are printed and kept). The package lands in that folder as
# cubeclaw_<version>_<arch>.deb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
cubeclaw_install_deps
build="${CUBECLAW_PACKAGE_BUILD:-$root/build/release}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target cubeclaw cubeclaw-world cc_install_files
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/cubeclaw_*.deb | head -1)"
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Section Depends
# --fail-on error: warnings are listed but do not fail the build.
lintian --fail-on error --no-tag-display-limit "$deb"
echo "package: lintian found no errors"
