#!/bin/bash
# The installed game, end to end: `cmake --install` into a scratch DESTDIR, the tree
# moved elsewhere (an install must not care where it lives), then the installed
# executables run from there with nothing of the source tree in reach: the title and
# into play, headless; the data folder by XDG_DATA_HOME, else ~/.local/share, with
# an older build's folder moved up; a lone copy of the executable refusing to start
# without resources, naming where it looked. The desktop entry and the AppStream
# metadata go through their own validators; the icons must be PNGs of their sizes.
# $1 = cubeclaw-world, $2 = cubeclaw (both in the build folder that gets installed).
set -u
GAME="$2"
BUILD="$(cd "$(dirname "$GAME")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-install.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/lib/kit.sh"

# The validators are part of the test, not optional extras: without them it fails
# and says which package to install (scripts/deps.sh installs them all).
missing=""
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream file:file gzip:gzip; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || missing="$missing ${tool#*:}"
done
if [ -n "$missing" ]; then
    fail "missing tools; install the Debian packages:$missing (scripts/deps.sh)"
    exit 1
fi

cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
SRC="$(cache CMAKE_HOME_DIRECTORY)"
VERSION="$(cache CMAKE_PROJECT_VERSION)"
APP_ID=org.example.cubeclaw
# Nothing here may touch the real home, and nothing may find the resources by the
# variable the build's own tests use.
export HOME="$WORK/home"
mkdir -p "$HOME" "$WORK/elsewhere"
unset CUBECLAW_ASSETS XDG_DATA_HOME

if ! DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1; then
    fail "cmake --install failed: $(tail -5 "$WORK/install.log")"
    exit 1
fi
mv "$WORK/stage/usr" "$WORK/game"
ROOT="$WORK/game"

# --- what goes where ---------------------------------------------------------------
for f in bin/cubeclaw bin/cubeclaw-world share/cubeclaw/resources/test.txt share/cubeclaw/ads/ads.cfg \
         "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml" \
         share/man/man6/cubeclaw.6.gz share/man/man1/cubeclaw-world.1.gz \
         share/doc/cubeclaw/copyright share/doc/cubeclaw/changelog.gz; do
    [ -f "$ROOT/$f" ] || fail "not installed: $f"
done
for f in share/man/man6/cubeclaw.6.gz share/man/man1/cubeclaw-world.1.gz; do
    [ -f "$ROOT/$f" ] && ! gzip -t "$ROOT/$f" 2>/dev/null && fail "$f is not a gzip file"
done
for size in 32 64 128 256; do
    icon="$ROOT/share/icons/hicolor/${size}x${size}/apps/cubeclaw.png"
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "icon ${size}x${size}: $(file "$icon")"
done
cmp -s "$ROOT/share/icons/hicolor/32x32/apps/cubeclaw.png" "$ROOT/share/icons/hicolor/64x64/apps/cubeclaw.png" &&
    fail "the 32 and 64 pixel icons are the same file"
desktop-file-validate "$ROOT/share/applications/$APP_ID.desktop" >"$WORK/desktop.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$WORK/desktop.log")"
grep -q "^Icon=cubeclaw$" "$ROOT/share/applications/$APP_ID.desktop" || fail "the desktop entry does not name the icon"
# The menu starts the entry's Exec program through PATH: with the install's bin/ on
# PATH it must be the installed game.
exec_prog="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$ROOT/share/applications/$APP_ID.desktop")"
[ "$(PATH="$ROOT/bin" command -v "$exec_prog")" = "$ROOT/bin/cubeclaw" ] ||
    fail "the desktop entry's Exec=$exec_prog does not start $ROOT/bin/cubeclaw"
appstreamcli validate --no-net "$ROOT/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$WORK/appstream.log")"
grep -q "<release version=\"$VERSION\"" "$ROOT/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metadata does not carry version $VERSION"

# --- --help and --version ------------------------------------------------------------
# The version, and in a checkout the commit built from (any commit of it: a build
# may be older than the newest commit).
for exe in cubeclaw cubeclaw-world; do
    out="$("$ROOT/bin/$exe" --version)" || fail "$exe --version exited $?"
    if git -C "$SRC" rev-parse --git-dir >/dev/null 2>&1; then
        commit="$(echo "$out" | sed -n "s/^$exe $VERSION (git \([0-9a-f]\{12\}\))$/\1/p")"
        [ -n "$commit" ] && git -C "$SRC" cat-file -e "$commit^{commit}" 2>/dev/null ||
            fail "$exe --version said \"$out\", expected \"$exe $VERSION (git <a commit of $SRC>)\""
    else
        [ "$out" = "$exe $VERSION" ] || fail "$exe --version said \"$out\", expected \"$exe $VERSION\""
    fi
    "$ROOT/bin/$exe" --help >"$WORK/help.out" || fail "$exe --help exited $?"
    grep -q "^usage: $exe" "$WORK/help.out" || fail "$exe --help printed no usage: $(head -2 "$WORK/help.out")"
done
# A release build carries no path of the source tree (debug information aside).
case "$(cache CMAKE_BUILD_TYPE)" in
Release | MinSizeRel)
    grep -qF "$SRC/" "$ROOT/bin/cubeclaw" && fail "the installed cubeclaw holds the source path $SRC"
    grep -qF "$SRC/" "$ROOT/bin/cubeclaw-world" && fail "the installed cubeclaw-world holds the source path $SRC"
    ;;
esac

# --- the installed game, from the title into play, its data by XDG_DATA_HOME ---------
GAME="$ROOT/bin/cubeclaw"
# run_installed NAME [ENV...]: the game on $WORK/NAME.txt from a folder of its own,
# with no --data-dir, so it picks its data folder itself.
run_installed() {
    local name="$1"; shift
    (cd "$WORK/elsewhere" && env "$@" "$GAME" --headless --fixed-dt 0.02 --seed 7 --script "$WORK/$name.txt" \
        >"$WORK/$name.out" 2>"$WORK/$name.err")
    echo $? >"$WORK/$name.rc"
}
cat >"$WORK/play.txt" <<EOF
$(into_play_by_clicks 1)
expect log assets folder: $ROOT/share/cubeclaw
expect log data directory: $WORK/xdg/cubeclaw
EOF
run_installed play XDG_DATA_HOME="$WORK/xdg"
script_ok play
[ -f "$WORK/xdg/cubeclaw/settings.db" ] || fail "no settings.db in \$XDG_DATA_HOME/cubeclaw: $(ls -R "$WORK/xdg" 2>&1)"
[ -e "$HOME/.local/share/cubeclaw" ] && fail "with XDG_DATA_HOME set the game still wrote to ~/.local/share/cubeclaw"

# Without XDG_DATA_HOME (or with a relative one, which the convention says to
# ignore): ~/.local/share/cubeclaw, where an older build's folder, one deeper, is
# moved up. Its settings store is the one the first run wrote.
mkdir -p "$HOME/.local/share/cubeclaw"
cp -r "$WORK/xdg/cubeclaw" "$HOME/.local/share/cubeclaw/cubeclaw"
cat >"$WORK/home.txt" <<EOF
frames 3
expect scene scene_mainmenu
expect log data directory: $HOME/.local/share/cubeclaw
expect log data directory: moved
EOF
run_installed home XDG_DATA_HOME=relative/data
script_ok home
[ -f "$HOME/.local/share/cubeclaw/settings.db" ] || fail "the older folder's settings.db was not moved up"
[ -e "$HOME/.local/share/cubeclaw/cubeclaw" ] && fail "the older folder is still there: $(ls "$HOME/.local/share/cubeclaw/cubeclaw")"

# --- a lone executable finds no resources, says where it looked, exits 2 ------------
mkdir -p "$WORK/lone"
cp "$ROOT/bin/cubeclaw" "$ROOT/bin/cubeclaw-world" "$WORK/lone/"
for exe in cubeclaw cubeclaw-world; do
    case $exe in
    cubeclaw) args=(--headless --data-dir "$WORK/lone-data") ;;
    *) args=(new "$WORK/lone.dat") ;;
    esac
    (cd "$WORK/elsewhere" && "$WORK/lone/$exe" "${args[@]}" >"$WORK/lone.out" 2>"$WORK/lone.err")
    rc=$?
    [ "$rc" = 2 ] || fail "lone $exe without resources exited $rc, expected 2"
    for place in "$WORK/lone/assets" "$WORK/share/cubeclaw" "CUBECLAW_ASSETS"; do
        grep -qF "$place" "$WORK/lone.err" || fail "lone $exe did not name $place: $(cat "$WORK/lone.err")"
    done
done
[ -e "$WORK/lone.dat" ] && fail "cubeclaw-world wrote a world without its resources"
# ... and starts once CUBECLAW_ASSETS names them.
cat >"$WORK/lone.txt" <<EOF
frames 3
expect scene scene_mainmenu
expect log assets folder: $ROOT/share/cubeclaw
EOF
GAME="$WORK/lone/cubeclaw"
run_installed lone CUBECLAW_ASSETS="$ROOT/share/cubeclaw" XDG_DATA_HOME="$WORK/lone-xdg"
script_ok lone

if [ "$FAILED" = 0 ]; then echo "install: all checks passed"; fi
exit "$FAILED"
