#!/usr/bin/env bash
# Makes a picture of each screen of the build order into docs/screens/ at three shapes, and one held
# upright (drawn offscreen: no display needed): each screen started on its own with replay --scene and
# --screen, with services whose ads never fill (so the picture shows the screen, not an ad), given time
# to settle, then `shot`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build/default -j6 --target doctor-game
out=docs/screens
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scenes=$(python3 -c 'import json; print(" ".join(json.load(open("data/scenes/build.json"))["scenes"]))')
# Each screen at 16:9 (the README's), 4:3 (a tablet) and 19.5:9 (a phone held sideways).
for scene in $scenes; do
  for shape in 1280x720: 1024x768:-4x3 1560x720:-19.5x9; do
    size=${shape%%:*} suffix=${shape#*:}
    printf 'wait 3\nshot %s\n' "$PWD/$out/$scene$suffix.png" >"$work/$scene.replay"
    build/default/doctor-game replay "$work/$scene.replay" --scene "$scene" --screen "$size" --quiet \
      --sims tools/storyboard/no-ads.json --data-dir "$work/data-$scene$suffix" >/dev/null 2>&1
    echo "$out/$scene$suffix.png"
  done
done
# A phone held upright: the game waits under the picture of a turning phone.
printf 'wait 1\nshot %s\n' "$PWD/$out/Upright.png" >"$work/upright.replay"
build/default/doctor-game replay "$work/upright.replay" --scene LevelSelection --screen 390x844 --quiet \
  --sims tools/storyboard/no-ads.json --data-dir "$work/data-upright" >/dev/null 2>&1
echo "$out/Upright.png"
