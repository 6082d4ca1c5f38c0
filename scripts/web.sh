#!/usr/bin/env bash
# Builds the game as a web page into build-web/: index.html at its root, the game's .js, .wasm and
# data beside it, the web app manifest, icons and the service worker that lets a second start play
# offline. `scripts/web.sh --serve [PORT]` serves the built page on 127.0.0.1 and prints the address.
#
# Everything comes from Debian: the emscripten package compiles, and the libraries the game links
# (SDL2, FreeType, SDL2_ttf, SDL2_mixer, Box2D) are built for the browser from Debian's own source
# packages, fetched once and built once into a cache folder (RP_WEB_CACHE, default .web-cache/):
# a second run only rebuilds the game.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${RP_WEB_OUT:-$ROOT/build-web}"
CACHE="${RP_WEB_CACHE:-$ROOT/.web-cache}"
JOBS="${RP_WEB_JOBS:-2}"
PREFIX="$CACHE/prefix"

log() { echo "web: $*"; }

if [ "${1:-}" = "--serve" ]; then
  PORT="${2:-8080}"
  [ -f "$OUT/index.html" ] || { echo "web: no page in $OUT: run scripts/web.sh first" >&2; exit 1; }
  exec python3 "$ROOT/web/serve.py" "$OUT" "$PORT"
fi
TEST_OUT=""
if [ "${1:-}" = "--test" ]; then
  TEST_OUT="${2:-$ROOT/web-test}"
  shift $(( $# > 1 ? 2 : 1 ))
fi
if [ $# -gt 0 ]; then
  echo "usage: scripts/web.sh [--serve [PORT] | --test [OUTDIR]]" >&2
  exit 2
fi

# --- tools -----------------------------------------------------------------------------------
SUDO=""
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then SUDO="sudo"; fi
need=()
tools=(emscripten node-acorn cmake make python3 dpkg-dev xz-utils nlohmann-json3-dev libglm-dev fonts-dejavu-core)
if [ -n "$TEST_OUT" ]; then
  tools+=(chromium)
  command -v npm >/dev/null 2>&1 || tools+=(npm)
fi
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  log "installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi
# The node on PATH may be newer than Debian's and not see Debian's acorn, which emcc's optimizer needs.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- Debian source packages, fetched once --------------------------------------------------
# A private apt state (its own lists and a deb-src entry for the machine's own archive and suite)
# leaves the machine's apt setup as it is.
SRC="$CACHE/src"
PKGS=(libsdl2 freetype libsdl2-ttf libsdl2-mixer box2d)
fetch_sources() {
  local apt="$CACHE/apt"
  mkdir -p "$apt/lists/partial" "$apt/sources.d" "$SRC"
  local uri suite
  uri="$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
  suite="$(awk '/^Suites:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
  uri="${uri:-http://deb.debian.org/debian}"
  suite="${suite:-$(. /etc/os-release && echo "$VERSION_CODENAME")}"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$suite" > "$apt/sources.d/debian-src.sources"
  local opts=(-o "Dir::State::Lists=$apt/lists" -o "Dir::Etc::SourceParts=$apt/sources.d"
              -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Cache=$apt/cache")
  mkdir -p "$apt/cache/archives/partial"
  apt-get "${opts[@]}" update -q
  (cd "$SRC" && apt-get "${opts[@]}" source --download-only "${PKGS[@]}")
}
if [ ! -f "$SRC/.fetched" ]; then
  log "fetching Debian's source packages into $SRC"
  fetch_sources
  touch "$SRC/.fetched"
fi

# --- the libraries, built once -------------------------------------------------------------
# Each library is built from its orig tarball into PREFIX; a stamp file marks it done.
unpack() {  # unpack NAME -> prints the unpacked folder
  local name="$1" tarball dir="$CACHE/work/$1"
  tarball="$(ls "$SRC/${name}"_*.orig.tar.* | grep -v -- '-ft2\|\.asc$' | head -1)"
  rm -rf "$dir" && mkdir -p "$dir"
  tar -xf "$tarball" -C "$dir" --strip-components=1
  echo "$dir"
}
cmake_lib() {  # cmake_lib NAME [CMAKE OPTIONS...]
  local name="$1"; shift
  [ -f "$PREFIX/.done-$name" ] && return 0
  log "building $name for the browser"
  local dir
  dir="$(unpack "$name")"
  emcmake cmake -S "$dir" -B "$dir/_build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" > "$dir/configure.log"
  emmake make -C "$dir/_build" -j"$JOBS" > "$dir/build.log"
  emmake make -C "$dir/_build" install > "$dir/install.log"
  touch "$PREFIX/.done-$name"
}
mkdir -p "$PREFIX/include"
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The game's sounds are WAV made by its own code: no codec libraries.
cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_CMD=OFF
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# Header-only libraries: Debian's own headers, copied so the browser build sees nothing else of /usr/include.
[ -d "$PREFIX/include/nlohmann" ] || cp -r /usr/include/nlohmann "$PREFIX/include/"
[ -d "$PREFIX/include/glm" ] || cp -r /usr/include/glm "$PREFIX/include/"

# --- the game ------------------------------------------------------------------------------
GAME="$CACHE/game"
log "building the game for the browser (-j$JOBS)"
emcmake cmake -S "$ROOT" -B "$GAME" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$PREFIX" \
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" > "$CACHE/game-configure.log" || { cat "$CACHE/game-configure.log"; exit 1; }
cmake --build "$GAME" -j"$JOBS" --target ragdoll_playground

# --- the page ------------------------------------------------------------------------------
mkdir -p "$OUT"
for f in ragdoll_playground.js ragdoll_playground.wasm ragdoll_playground.data; do
  cp "$GAME/$f" "$OUT/$f.tmp" && mv "$OUT/$f.tmp" "$OUT/$f"
done
cp "$ROOT/web/index.html" "$ROOT/web/manifest.webmanifest" "$OUT/"
# The icons are painted by our own code, once per change of the painter.
ICONS="$CACHE/icons-$(sha1sum "$ROOT/web/paint_icons.py" | cut -c1-12)"
[ -f "$ICONS/icon-512.png" ] || python3 "$ROOT/web/paint_icons.py" "$ICONS"
cp "$ICONS"/icon-*.png "$OUT/"
# The service worker caches exactly this build's files, under a name that changes with them.
FILES=(index.html manifest.webmanifest ragdoll_playground.js ragdoll_playground.wasm ragdoll_playground.data
       icon-192.png icon-512.png icon-maskable-512.png)
BUILD="$(cd "$OUT" && cat "${FILES[@]}" "$ROOT/web/sw.js" | sha1sum | cut -c1-16)"
LIST="$(printf '"./%s",' "${FILES[@]}")"
sed -e "s|@BUILD@|$BUILD|" -e "s|@FILES@|\"./\",${LIST%,}|" "$ROOT/web/sw.js" > "$OUT/sw.js"
bytes=$(cd "$OUT" && cat "${FILES[@]}" sw.js | wc -c)
gz=$(cd "$OUT" && cat "${FILES[@]}" sw.js | gzip -9 | wc -c)
log "page built in $OUT ($bytes bytes, $gz gzip -9); serve it with scripts/web.sh --serve"

[ -n "$TEST_OUT" ] || exit 0

# --- the phone test (--test) ---------------------------------------------------------------
# Headless Chromium as a phone, driven by puppeteer-core (npm, once into the cache), against the
# page served on a free port of 127.0.0.1. Screenshots go to OUTDIR.
NODE_DIR="$CACHE/node"
if [ ! -d "$NODE_DIR/node_modules/puppeteer-core" ]; then
  log "installing puppeteer-core into $NODE_DIR"
  mkdir -p "$NODE_DIR"
  [ -f "$NODE_DIR/package.json" ] || echo '{"private": true}' > "$NODE_DIR/package.json"
  (cd "$NODE_DIR" && npm install --no-audit --no-fund --silent puppeteer-core@24)
fi
PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')"
RP_WEB_QUIET=1 python3 "$ROOT/web/serve.py" "$OUT" "$PORT" > "$CACHE/serve.log" 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q "serving" "$CACHE/serve.log" 2>/dev/null && break; sleep 0.1; done
rm -rf "$TEST_OUT"
status=0
RP_WEB_CACHE="$CACHE" node "$ROOT/web/phone_test.js" "http://127.0.0.1:$PORT/" "$TEST_OUT" || status=$?
log "phone test: $([ $status -eq 0 ] && echo passed || echo "$status check(s) failed"); screenshots in $TEST_OUT"
exit $status
