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

# Pictures taken both ways up: NAME.png at 1280x720 and NAME_upright.png at 720x1280.
for shot in game_over_next_goal pad_flow landing camera_far_wall; do
  for size in 1280x720 720x1280; do
    name=$shot
    [ "$size" = 720x1280 ] && name=${shot}_upright
    rm -rf "$data/save"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C "$game" --data-dir "$data/save" --size "$size" \
      --script "tests/scripts/screenshot_$shot.txt" --screenshot "$out/$name.png" | grep '^info: wrote'
  done
done

# The fireball's explosion, on a small stage built from the scene's own templates (tools/explosion_stage.py):
# in play a fireball takes the best part of a minute to reach its target.
python3 tools/explosion_stage.py "$data/stage.json"
rm -rf "$data/save"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C "$game" --data-dir "$data/save" --size 1280x720 \
  --scene "$data/stage.json" --frames 10 --screenshot "$out/explosion.png" | grep '^info: wrote'

# The levels' pictures: the whole shaft taken down into levels 1, 4, 7, 10 and 13.
tools/level-screenshots "$game"

# The quality levels side by side (Low, Medium, High): play on the first platform, level 7 and the character menu.
python3 - "$data/level7.txt" <<'PY'
import math, sys
sys.path.insert(0, "tools")
import shaft_design as d
x, z = d.PLATFORMS[0]["offset"]
sx, sz = d.PLATFORMS[0]["stand"]
top = d.platform_top(0)
drop = math.ceil((-d.LEVEL_DEPTHS[6] + 20 + top) / 240.0) * 240  # whole passes of the stack, as for the levels
with open(sys.argv[1], "w") as f:
    f.write("tap PlayButton\nframes 2\nteleport %g %g %g\nwait 1\ndescend %g\nstick 0 0.05\nframes 2\nstick 0 0\nwait 7\n"
            % (x + sx, top + 0.05, z + sz, drop))
PY
for quality in low medium high; do
  for shot in play:tests/scripts/screenshot_playing.txt level7:$data/level7.txt characters:tests/scripts/screenshot_characters.txt; do
    rm -rf "$data/save"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C "$game" --data-dir "$data/save" --size 1280x720 \
      --quality "$quality" --script "${shot#*:}" --screenshot "$out/quality-$quality-${shot%%:*}.png" | grep '^info: wrote'
  done
done
