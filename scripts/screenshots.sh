#!/usr/bin/env bash
# Builds the release game and writes the README's pictures: the game runs on the offscreen video driver
# (no display needed) through the screenshot scripts tests/scripts/screenshot_*.txt and saves docs/screenshots/*.png.
# Rerunnable: each run replaces the pictures with fresh ones from a fresh data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The release preset's folder, or another folder given in DEEPSHAFT_BUILD_DIR (configured as a release build).
build=${DEEPSHAFT_BUILD_DIR:-build/release}
if [ "$build" = build/release ]; then
  cmake --preset release >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target deepshaft

game=$build/src/deepshaft
out=docs/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

for shot in main_menu all_unlocked playing pad_charging blade game_over; do
  rm -rf "$data/save"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C "$game" --data-dir "$data/save" --size 1280x720 \
    --script "tests/scripts/screenshot_$shot.txt" --screenshot "$out/$shot.png" | grep '^info: wrote'
done

# The fireball's explosion, on a small stage built from the scene's own templates (tools/explosion_stage.py):
# in play a fireball takes the best part of a minute to reach its target.
python3 tools/explosion_stage.py "$data/stage.json"
rm -rf "$data/save"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C "$game" --data-dir "$data/save" --size 1280x720 \
  --scene "$data/stage.json" --frames 10 --screenshot "$out/explosion.png" | grep '^info: wrote'

# The levels' pictures: the whole shaft taken down into levels 1, 4, 7, 10 and 13.
tools/level-screenshots "$game"
