#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, and says what it did.
# Sourced by play.sh and test.sh; safe to run on its own.
set -euo pipefail

# xvfb, xdotool and openbox: the test that types real X input into a windowed game
# (openbox grants it full screen).
CUBECLAW_PACKAGES=(
  build-essential cmake pkg-config python3
  libsdl2-dev libepoxy-dev libbullet-dev libimgui-dev libopenal-dev
  libstb-dev libglm-dev libsqlite3-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev ccache
  libgl1-mesa-dri libegl-mesa0 libegl1 libglx-mesa0
  desktop-file-utils appstream lintian dpkg-dev file
  xvfb xdotool openbox
)
# The browser build (scripts/web.sh): the compiler, and what building its libraries
# from Debian's source packages takes (tclsh writes SQLite's single-file source).
CUBECLAW_WEB_PACKAGES=(emscripten dpkg-dev tcl)
# The browser test: a headless Chromium driven over its DevTools protocol.
CUBECLAW_BROWSER_TEST_PACKAGES=(chromium python3-websocket)

# The play-together fault test (tests/cli/net_faults.sh): network namespaces, a
# firewall for partitions and vde's wirefilter for delay (the test skips without them).
CUBECLAW_NET_TEST_PACKAGES=(iproute2 nftables vde2 util-linux)

# Installs what is missing of the given packages (the game's own by default).
cubeclaw_install_deps() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -gt 0 ] || wanted=("${CUBECLAW_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "deps: all ${#wanted[@]} packages already installed"
    return 0
  fi
  echo "deps: installing ${missing[*]}"
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      run=(sudo)
    else
      echo "deps: cannot install: not root and no sudo. Install as root: apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  if ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq; then
    echo "deps: apt-get update failed (no network or no apt access?)" >&2
    return 1
  fi
  if ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "deps: apt-get install failed for: ${missing[*]}" >&2
    return 1
  fi
  echo "deps: installed ${missing[*]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  cubeclaw_install_deps
fi
