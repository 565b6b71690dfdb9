#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL 2) in build/web (or
# $CUBECLAW_WEB_BUILD) and serves it on 127.0.0.1 ($CUBECLAW_WEB_PORT, else a free
# port), printing the address; each file goes out gzipped to a browser that takes it
# (scripts/lib/web-pack.py writes the copies and the service worker after the build).
# With --no-serve it only builds, and prints the folder
# holding index.html as its last line. The libraries it needs are built once from
# Debian's source packages into ~/.cache/cubeclaw/web-deps (scripts/lib/web-deps.sh).
# CUBECLAW_WEB_SCRIPTS=DIR preloads DIR's automation scripts into the page
# (?script=NAME runs one). With --test it builds, then runs the browser test
# (scripts/lib/web-test.py) in headless Chromium; its screenshots and page logs go to
# build/web/test-out. Its play-together scenarios take the desktop's host and game
# from $CUBECLAW_DESKTOP_BIN (build/check unless told otherwise).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
serve=1
test=0
for a in "$@"; do
  case "$a" in
    --no-serve) serve=0 ;;
    --test) serve=0; test=1 ;;
    *) echo "web: unknown argument $a (--no-serve or --test)" >&2; exit 2 ;;
  esac
done
source "$root/scripts/deps.sh"
cubeclaw_install_deps >&2
cubeclaw_install_deps "${CUBECLAW_WEB_PACKAGES[@]}" >&2
source "$root/scripts/lib/web-deps.sh"
web_build_deps

build="${CUBECLAW_WEB_BUILD:-$root/build/web}"
# Debian's emscripten finds its JavaScript tools through the system's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
defines=()
while IFS='=' read -r name dir; do
  defines+=("-DCUBECLAW_WEB_$(echo "$name" | tr a-z A-Z)=$dir")
done < <(web_dep_dirs)
scripts_dir=""
[ -n "${CUBECLAW_WEB_SCRIPTS:-}" ] && scripts_dir="$(cd "$CUBECLAW_WEB_SCRIPTS" && pwd)"
echo "web: configure and build in $build" >&2
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "${defines[@]}" \
  -DCUBECLAW_WEB_SCRIPTS="$scripts_dir" >/dev/null
cmake --build "$build" -j"${CUBECLAW_WEB_JOBS:-$(nproc)}" --target cubeclaw >&2
site="$build/site"
[ -f "$site/index.html" ] || { echo "web: the build left no $site/index.html" >&2; exit 1; }
python3 "$root/scripts/lib/web-pack.py" "$root" "$site"
if [ "$test" -eq 1 ]; then
  cubeclaw_install_deps "${CUBECLAW_BROWSER_TEST_PACKAGES[@]}" >&2
  source "$root/scripts/lib/web-test-scripts.sh"
  web_test_scripts "$build/test-scripts"
  # The play-together scenarios run the desktop's host and game beside the page.
  export CUBECLAW_DESKTOP_BIN="${CUBECLAW_DESKTOP_BIN:-$root/build/check}"
  # Debian's own Python, which has the packages deps.sh installs (python3-websocket).
  exec /usr/bin/python3 "$root/scripts/lib/web-test.py" "$site" "$build/test-scripts" "$build/test-out" \
    new:new.txt reload:reload.txt phone:phone.txt:phone
fi
if [ "$serve" -eq 0 ]; then
  echo "$site"
  exit 0
fi
echo "web: serving $site on 127.0.0.1 (Ctrl-C stops)" >&2
exec python3 "$root/scripts/lib/web-serve.py" "$site" "${CUBECLAW_WEB_PORT:-0}"
