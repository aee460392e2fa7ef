#!/usr/bin/env bash
# The browser test of the web build: installs what it needs (Debian's emscripten and chromium,
# playwright-core from the npm registry into build/web-deps), builds the preset web, then plays the
# game in headless chromium as a touch phone held sideways (tests/web/phone_check.mjs) and prints the
# figures: download sizes, time to the first menu frame, frames per second in play. The save file the page
# wrote is then read by the desktop game (deepshaft-headless), which must find the same record.
#   scripts/test-web.sh [--shots DIR]   also keeps the browser's pictures (web_main_menu.png, web_playing.png)
# Exits 0 only when every check passed.
set -euo pipefail
cd "$(dirname "$0")/.."
shots=()
while [ $# -gt 0 ]; do
  case "$1" in
    --shots) mkdir -p "${2:?--shots needs a folder}"; shots=(--shots "$2"); shift 2 ;;
    *) echo "test-web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
scripts/install-web-deps.sh --browser
scripts/web.sh --build-only

# The desktop game reads the page's save file back: the suite's build when there is one (CI has just made
# it), else the release build; either is brought up to date first.
if [ -f build/asan/CMakeCache.txt ]; then
  desktop_build=build/asan
else
  scripts/install-deps.sh
  cmake --preset release >/dev/null
  desktop_build=build/release
fi
cmake --build "$desktop_build" -j"$(nproc)" --target deepshaft-headless >/dev/null

node tests/web/phone_check.mjs --site build/web/site --modules build/web-deps/node_modules \
  --desktop "$desktop_build/src/deepshaft-headless" "${shots[@]}"
