#!/usr/bin/env bash
# Builds the web version (CMake preset web, Debian's Emscripten) and serves it on 127.0.0.1 for a browser.
#   scripts/web.sh [--port N] [--build-only]
# Open http://127.0.0.1:8080/ (or the port given). To play on a phone, forward the port to it, e.g. over
# USB with the browser's remote debugging, or over SSH. The site is build/web/site: deepshaft.js,
# deepshaft.wasm, deepshaft.data (the built-in scene), index.html, the app's manifest and icons, and sw.js,
# the service worker that keeps the build for playing offline; ready for any static web server.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done
case "$port" in
  ''|*[!0-9]*) echo "web.sh: --port takes a number, not '$port'" >&2; exit 2 ;;
esac

scripts/install-web-deps.sh
# Debian's Emscripten runs its JavaScript tools with the node modules Debian ships in /usr/share/nodejs.
export NODE_PATH=/usr/share/nodejs
log=$(mktemp)
if ! emcmake cmake --preset web >"$log" 2>&1; then cat "$log" >&2; rm -f "$log"; exit 1; fi
rm -f "$log"
cmake --build --preset web -j"$(nproc)"

site=build/web/site
# The app's icons, drawn by the game's own renderer: the desktop game's screenshot path on SDL's offscreen
# driver, from a scene of the first character's portrait (tools/make_icon_scene.py).
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target deepshaft >/dev/null
icons=$(mktemp -d)
trap 'rm -rf "$icons"' EXIT
make_icon() { # SIZE NAME [--maskable]
  python3 tools/make_icon_scene.py "$icons/$2.json" ${3:-}
  if ! SDL_VIDEODRIVER=offscreen build/release/src/deepshaft --data-dir "$icons/data" --scene "$icons/$2.json" \
      --size "$1x$1" --screenshot "$site/$2.png" >"$icons/$2.log" 2>&1; then
    cat "$icons/$2.log" >&2
    echo "web.sh: could not draw $2.png" >&2
    exit 1
  fi
}
make_icon 192 icon-192
make_icon 512 icon-512
make_icon 512 icon-maskable-512 --maskable
# Last: the worker names every other file of the site by its bytes.
python3 tools/stamp_site.py "$site"

for f in deepshaft.js deepshaft.wasm deepshaft.data index.html manifest.webmanifest icon-192.png icon-512.png \
         icon-maskable-512.png sw.js; do
  [ -f "$site/$f" ] || { echo "web.sh: the build did not write $site/$f" >&2; exit 1; }
done
if [ "$serve" = 1 ]; then
  exec python3 tools/serve_web.py --port "$port" --dir "$site"
fi
