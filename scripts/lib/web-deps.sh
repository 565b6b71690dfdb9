#!/usr/bin/env bash
# The libraries of the web build, compiled with emscripten from Debian's own source
# packages (emscripten's ports cache is frozen and empty here). Each lands in
# $CUBECLAW_WEB_DEPS/<lib>-<version> with include/ and lib/, and is built only when
# that folder is missing. Sourced by scripts/web.sh; `bash web-deps.sh` builds them all.
# OpenAL needs nothing: emscripten's own -lopenal speaks Web Audio.
set -euo pipefail

CUBECLAW_WEB_DEPS="${CUBECLAW_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/cubeclaw/web-deps}"
# Debian source package, and the name of its cache folder.
CUBECLAW_WEB_LIBS=(libsdl2:sdl2 bullet:bullet imgui:imgui zlib:zlib sqlite3:sqlite3)
# Headers copied from the desktop's packages (binary package, cache folder name).
CUBECLAW_WEB_HEADERS=(libopenal-dev:alext libglm-dev:glm libstb-dev:stb)

web_log() { echo "web-deps: $*" >&2; }

web_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null 2>&1; then sudo "$@"; else
    web_log "cannot run as root: $*"; return 1; fi
}

# The upstream version of a source package, from the binary package deps.sh installs
# out of it (no deb-src entry needed), without epoch or Debian revision.
web_upstream_version() {
  local v
  v="$(dpkg-query -W -f='${source:Version}\n' "$(web_binary_of "$1")" 2>/dev/null | head -1)"
  [ -n "$v" ] || { web_log "$(web_binary_of "$1") is not installed (scripts/deps.sh installs it)"; return 1; }
  v="${v#*:}"; echo "${v%-*}"
}

web_binary_of() {
  case "$1" in
    libsdl2) echo libsdl2-dev ;; bullet) echo libbullet-dev ;; imgui) echo libimgui-dev ;;
    zlib) echo zlib1g-dev ;; sqlite3) echo libsqlite3-dev ;;
  esac
}

web_dep_dir() { echo "$CUBECLAW_WEB_DEPS/$2-$(web_upstream_version "$1")"; }

# apt-get source needs a deb-src entry. The machine's own Debian list says where its
# packages come from; repeat its first stanza as deb-src for as long as the fetch takes.
web_fetch_sources() {
  local dest="$1"; shift
  local own list="/etc/apt/sources.list.d/cubeclaw-web-src.sources"
  own="$(ls /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -i debian | head -1 || true)"
  if [ -z "$own" ]; then
    web_log "no Debian .sources file under /etc/apt/sources.list.d to repeat as deb-src"; return 1
  fi
  web_log "fetching the source packages $* (deb-src from $own, for this fetch only)"
  awk 'BEGIN{s=0} /^[[:space:]]*$/ {if (s) exit; next} {s=1; if ($1=="Types:") print "Types: deb-src"; else print}' \
    "$own" | web_as_root tee "$list" >/dev/null
  local rc=0
  {
    web_as_root apt-get update -qq -o DPkg::Lock::Timeout=600 &&
      (cd "$dest" && apt-get source --download-only -qq "$@")
  } || rc=$?
  web_as_root rm -f "$list"
  web_as_root apt-get update -qq -o DPkg::Lock::Timeout=600 || true
  return $rc
}

web_unpack() {
  local src="$1" pkg="$2" out="$3"
  local dsc; dsc="$(ls "$src"/"${pkg}"_*.dsc | head -1)"
  rm -rf "$out"
  dpkg-source --no-check --no-copy -x "$dsc" "$out" >/dev/null
}

web_build_sdl2() {
  local s="$1" prefix="$2"
  emcmake cmake -S "$s" -B "$s/web-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
  cmake --build "$s/web-build" -j"$WEB_JOBS" >/dev/null
  cmake --install "$s/web-build" >/dev/null
}

web_build_bullet() {
  local s="$1" prefix="$2"
  emcmake cmake -S "$s" -B "$s/web-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  cmake --build "$s/web-build" -j"$WEB_JOBS" --target BulletCollision BulletDynamics LinearMath >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$s/web-build" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  (cd "$s/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# No CMake of its own: the core, std::string input (imgui_stdlib) and the SDL2 +
# OpenGL ES 3 backends, one archive.
web_build_imgui() {
  local s="$1" prefix="$2" sdl="$3"
  local o="$s/web-build"; mkdir -p "$o" "$prefix/lib" "$prefix/include/imgui/backends"
  local f objs=()
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp \
           misc/cpp/imgui_stdlib.cpp backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$s" -I"$s/backends" -I"$sdl" \
      -c "$s/$f" -o "$o/$(basename "$f" .cpp).o"
    objs+=("$o/$(basename "$f" .cpp).o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$s"/*.h "$s"/misc/cpp/imgui_stdlib.h "$prefix/include/imgui/"
  cp "$s"/backends/imgui_impl_sdl.h "$s"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
}

web_build_zlib() {
  local s="$1" prefix="$2"
  # Debian's tarball drops win32/, which zlib's CMake still names.
  mkdir -p "$s/win32" && touch "$s/win32/zlib1.rc"
  # Ninja refuses zlib's two rules for libz.a; the Makefiles generator takes them.
  emcmake cmake -G "Unix Makefiles" -S "$s" -B "$s/web-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$s/web-build" -j"$WEB_JOBS" --target zlibstatic >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$s/web-build/libz.a" "$prefix/lib/"
  cp "$s/zlib.h" "$s/web-build/zconf.h" "$prefix/include/"
}

# The source package has no amalgamation: its own configure and make write sqlite3.c.
web_build_sqlite3() {
  local s="$1" prefix="$2"
  mkdir -p "$s/web-build" "$prefix/lib" "$prefix/include"
  (cd "$s/web-build" && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$s/web-build/sqlite3.c" -o "$s/web-build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$s/web-build/sqlite3.o"
  cp "$s/web-build/sqlite3.h" "$prefix/include/"
}

web_build_one() {
  local name="$1" src="$2" dir="$3" sdl_include="$4" started=$SECONDS
  web_log "building $name into $dir"
  rm -rf "$dir"; mkdir -p "$dir"
  case "$name" in
    sdl2) web_build_sdl2 "$src" "$dir" ;;
    bullet) web_build_bullet "$src" "$dir" ;;
    imgui) web_build_imgui "$src" "$dir" "$sdl_include" ;;
    zlib) web_build_zlib "$src" "$dir" ;;
    sqlite3) web_build_sqlite3 "$src" "$dir" ;;
    alext|glm|stb) web_copy_headers "$dir" "$name" ;;
  esac
  touch "$dir/.done"
  web_log "built $name in $((SECONDS - started)) s"
}

# Header-only parts come from the desktop's Debian packages, copied so that the web
# compiler never sees the rest of /usr/include (its C library would shadow
# emscripten's). emscripten's OpenAL has no alext.h; the game's audio asks for OpenAL
# Soft's extensions by name at run time and needs only their declarations.
web_copy_headers() {
  local dir="$1" name="$2"
  mkdir -p "$dir/include"
  case "$name" in
    # Their quoted "al.h" and "alc.h" become emscripten's <AL/al.h> and <AL/alc.h>.
    alext) mkdir -p "$dir/include/AL"
      local h
      for h in alext.h efx.h; do
        # emscripten's headers leave the calling-convention macros undefined.
        { for m in AL_API AL_APIENTRY ALC_API ALC_APIENTRY; do printf '#ifndef %s\n#define %s\n#endif\n' $m $m; done
          sed -E 's/#include "(alc?|efx)\.h"/#include <AL\/\1.h>/' "/usr/include/AL/$h"; } >"$dir/include/AL/$h"
      done ;;
    glm) cp -r /usr/include/glm "$dir/include/" ;;
    stb) cp /usr/include/stb/*.h "$dir/include/" ;;
  esac
}

# Every library folder of the cache, as NAME=DIR lines (stdout).
web_dep_dirs() {
  local entry
  for entry in "${CUBECLAW_WEB_LIBS[@]}"; do
    echo "${entry#*:}=$(web_dep_dir "${entry%%:*}" "${entry#*:}")"
  done
  for entry in "${CUBECLAW_WEB_HEADERS[@]}"; do echo "${entry#*:}=$(web_headers_dir "$entry")"; done
}

web_headers_dir() {
  local v; v="$(dpkg-query -W -f='${Version}' "${1%%:*}")"; v="${v#*:}"
  echo "$CUBECLAW_WEB_DEPS/${1#*:}-${v%-*}"
}

# Builds every library whose cache folder is missing; prints nothing on stdout.
# SDL's configure runs for minutes on one core, so it builds beside the others.
web_build_deps() {
  WEB_JOBS="${WEB_JOBS:-$(nproc)}"
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  local entry pkg name missing=()
  for entry in "${CUBECLAW_WEB_LIBS[@]}"; do
    pkg="${entry%%:*}"; name="${entry#*:}"
    [ -f "$(web_dep_dir "$pkg" "$name")/.done" ] || missing+=("$pkg")
  done
  for entry in "${CUBECLAW_WEB_HEADERS[@]}"; do
    [ -f "$(web_headers_dir "$entry")/.done" ] || web_build_one "${entry#*:}" "" "$(web_headers_dir "$entry")" ""
  done
  if [ ${#missing[@]} -eq 0 ]; then web_log "all libraries cached in $CUBECLAW_WEB_DEPS"; return 0; fi
  local work; work="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-web-deps.XXXXXX")"
  chmod 755 "$work"  # apt fetches as its own user
  web_fetch_sources "$work" "${missing[@]}"
  for pkg in "${missing[@]}"; do
    for entry in "${CUBECLAW_WEB_LIBS[@]}"; do [ "${entry%%:*}" = "$pkg" ] && name="${entry#*:}"; done
    web_unpack "$work" "$pkg" "$work/$name"
  done
  # ImGui's SDL backend needs SDL's headers: the cached ones, or the source's own.
  local sdl_include="$(web_dep_dir libsdl2 sdl2)/include/SDL2"
  [ -d "$work/sdl2" ] && sdl_include="$work/sdl2/include"
  local sdl_pid=""
  for pkg in "${missing[@]}"; do
    for entry in "${CUBECLAW_WEB_LIBS[@]}"; do [ "${entry%%:*}" = "$pkg" ] && name="${entry#*:}"; done
    if [ "$name" = sdl2 ]; then
      web_build_one sdl2 "$work/sdl2" "$(web_dep_dir libsdl2 sdl2)" "" &
      sdl_pid=$!
    else
      web_build_one "$name" "$work/$name" "$(web_dep_dir "$pkg" "$name")" "$sdl_include"
    fi
  done
  local rc=0
  if [ -n "$sdl_pid" ]; then wait "$sdl_pid" || rc=$?; fi
  rm -rf "$work"
  return $rc
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  web_build_deps
fi
