#!/usr/bin/env bash
# Builds the web version (CMake preset web, Debian's Emscripten) and serves it on 127.0.0.1 for a browser.
#   scripts/web.sh [--port N] [--build-only]
# Open http://127.0.0.1:8080/ (or the port given). To play on a phone, forward the port to it, e.g. over
# USB with the browser's remote debugging, or over SSH. The site is build/web/site: deepshaft.js,
# deepshaft.wasm, deepshaft.data (the built-in scene) and index.html, ready for any static web server.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
for f in deepshaft.js deepshaft.wasm deepshaft.data index.html; do
  [ -f "$site/$f" ] || { echo "web.sh: the build did not write $site/$f" >&2; exit 1; }
done
if [ "$serve" = 1 ]; then
  exec python3 tools/serve_web.py --port "$port" --dir "$site"
fi
