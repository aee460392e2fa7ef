#!/usr/bin/env bash
# Builds the game (release) and starts it on the built-in scene. With no display, runs the headless demo
# and prints what happens instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/src/deepshaft ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/release/src/deepshaft "$@"
fi
echo "No display found: running the headless demo of the built-in scene instead."
exec build/release/src/deepshaft-headless --demo --data-dir "${TMPDIR:-/tmp}/deepshaft-demo" "$@"
