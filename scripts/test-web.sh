#!/usr/bin/env bash
# The tests of the web build. Installs what they need (Debian's emscripten and chromium, playwright-core
# from the npm registry into build/web-deps), then:
#   1. runs the test suite compiled to wasm under node (preset web-tests);
#   2. builds the site (preset web) and plays it in headless chromium as a touch phone held sideways
#      (tests/web/phone_check.mjs); the desktop game (deepshaft-headless) then reads the page's save file,
#      and must find the same record. The page as an app: chromium's installability check, the Install
#      button, the screen's wake lock, playing offline from the service worker's cache, a new build
#      replacing the kept one. The browser's storage: the site's IndexedDB cleared mid-run and the page
#      reloaded (the save made after the clearing is kept), the storage refusing writes for a while (the
#      save notice shows, and goes once a save lands), two tabs saving (the deeper record is kept). Prints the figures: download sizes, time to the first menu frame online and
#      offline, frames per second in play online and offline.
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
scripts/install-deps.sh # GoogleTest's source, for the suite as wasm
scripts/web.sh --build-only
export NODE_PATH=/usr/share/nodejs

# 1. The test suite as wasm under node, built with the page's compiler and C++ library (preset web-tests).
#    Left out: tests that start a second process (whole files, see tests/CMakeLists.txt; the few below by
#    name) or a thread, and tests of named pipes and devices, which node's file access cannot make; the page
#    has none of these.
not_in_wasm=(
  'LocalInterstitialAds.*'                                    # a loader thread (the page loads on its frames)
  'ClipMaker.*'                                               # a worker thread (the page makes music on first use)
  'NumberText.SystemCultureComesFromTheEnvironment'          # a child process
  'DataFolderTest.StaleTemporariesOfDeadGamesGoAndTheRestStay' # a child process
  'DataFolderTest.FileKindTellsRegularFilesFromEverythingElse' # named pipes and devices
  'DataFolderTest.ReadWholeRefusesPipesAndDevicesWithoutWaiting'
  'SaveSystemTest.WhatIsNoRegularFileCountsAsMissingAndIsNeverReplaced'
)
log=$(mktemp)
if ! emcmake cmake --preset web-tests >"$log" 2>&1; then cat "$log" >&2; rm -f "$log"; exit 1; fi
rm -f "$log"
cmake --build --preset web-tests -j"$(nproc)"
filter=$(IFS=:; echo "${not_in_wasm[*]}")
node --no-experimental-fetch build/web-tests/tests/deepshaft_tests.js --gtest_brief=1 --gtest_filter="-$filter"

# 2. The page in a browser.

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
