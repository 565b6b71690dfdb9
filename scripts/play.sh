#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and launches it.
# Any arguments go to the game (e.g. --headless, --scene scene_game, --touch).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
cubeclaw_install_deps
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target cubeclaw
echo "play: starting $build/cubeclaw $*"
exec "$build/cubeclaw" "$@"
