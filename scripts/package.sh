#!/usr/bin/env bash
# Builds the Debian package: a Release build in $CUBECLAW_PACKAGE_BUILD (default
# build/release), then CPack, then lintian over the result (it fails on an error;
# warnings are printed and kept), then the unpacked package alone: its version, a
# headless start to the title, and the menu entry's program. The package lands in
# that folder as cubeclaw_<version>_<arch>.deb. CUBECLAW_JOBS sets the build's jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
cubeclaw_install_deps
build="${CUBECLAW_PACKAGE_BUILD:-$root/build/release}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${CUBECLAW_JOBS:-$(nproc)}" --target cubeclaw cubeclaw-world cc_install_files
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/cubeclaw_*.deb | head -1)"
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Section Maintainer Depends Recommends Description
# --fail-on error: warnings (and, with -I, notes) are listed but do not fail it.
lintian -I --fail-on error --tag-display-limit 0 "$deb"
echo "package: lintian found no errors"

# The packaged game, unpacked alone (no source tree, no build folder in reach):
# it names its version and starts headless to the title.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
"$tmp/root/usr/games/cubeclaw" --version
"$tmp/root/usr/games/cubeclaw-world" --version
printf 'frames 3\nexpect scene scene_mainmenu\nexpect log assets folder: %s\n' "$tmp/root/usr/share/cubeclaw" >"$tmp/title.txt"
mkdir -p "$tmp/home"
(cd "$tmp" && env -u CUBECLAW_ASSETS HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" \
    SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}" \
    "$tmp/root/usr/games/cubeclaw" --headless --fixed-dt 0.02 --script "$tmp/title.txt" >"$tmp/run.log" 2>&1) ||
    { echo "package: the unpacked game did not reach the title:" >&2; tail -5 "$tmp/run.log" >&2; exit 1; }
echo "package: the unpacked game starts to the title"
# The menu entry starts its Exec program through PATH, which holds /usr/games.
entry="$(ls "$tmp"/root/usr/share/applications/*.desktop)"
prog="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
[ "$(PATH="$tmp/root/usr/games" command -v "$prog")" = "$tmp/root/usr/games/cubeclaw" ] ||
    { echo "package: the menu entry's Exec=$prog is not the packaged game" >&2; exit 1; }
echo "package: the menu entry starts /usr/games/$prog"
