#!/usr/bin/env bash
# Builds the release game and writes the README's moving picture, docs/screenshots/play.png: an animated
# PNG of tests/scripts/capture_play.txt, 5 s at 8 frames a second. Recorded runs repeat exactly, so frame k
# is the same script cut at k eighths of a second, shot with --screenshot; apngasm joins the frames.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
command -v apngasm >/dev/null || { apt-get update -qq && apt-get install -y -qq apngasm >/dev/null; }
build=${DEEPSHAFT_BUILD_DIR:-build/release}
cmake --preset release >/dev/null
cmake --build "$build" -j"$(nproc)" --target deepshaft

game=$build/src/deepshaft
script=tests/scripts/capture_play.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The script cut after `seconds` of its waits: the commands before, and the wait in progress shortened.
cut_script() {
  python3 - "$script" "$1" <<'PY'
import sys
path, limit = sys.argv[1], float(sys.argv[2])
spent = 0.0
for line in open(path):
    words = line.split("#")[0].split()
    if words and words[0] == "wait":
        step = float(words[1])
        if spent + step >= limit:
            print("wait %.4f" % (limit - spent))
            break
        spent += step
    print(line.rstrip("\n"))
PY
}

frames=40
for k in $(seq 1 "$frames"); do
  cut_script "$(awk -v k="$k" 'BEGIN { print k / 8 }')" > "$work/cut.txt"
  rm -rf "$work/save"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C "$game" --data-dir "$work/save" --size 480x270 \
    --script "$work/cut.txt" --screenshot "$(printf '%s/frame%03d.png' "$work" "$k")" > /dev/null
done
apngasm docs/screenshots/play.png "$work"/frame*.png 1 8 -z1 > /dev/null
echo "info: wrote docs/screenshots/play.png ($frames frames, $(du -k docs/screenshots/play.png | cut -f1) KiB)"
