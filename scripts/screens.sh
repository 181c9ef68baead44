#!/usr/bin/env bash
# Makes a picture of each screen of the build order into docs/screens/ (drawn offscreen: no display
# needed): each screen started on its own with replay --scene, with services whose ads never fill (so
# the picture shows the screen, not an ad), given time to settle, then `shot`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build/default -j6 --target doctor-game
out=docs/screens
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/no-ads.json" <<'JSON'
{"formats": {"interstitial": {"fill": false}, "banner": {"fill": false}, "largeBanner": {"fill": false},
  "rewarded": {"fill": false}, "appOpen": {"fill": false}, "rewardedInterstitial": {"fill": false},
  "mediationInterstitial": {"fill": false}, "mediationRewarded": {"fill": false}}}
JSON
scenes=$(python3 -c 'import json; print(" ".join(json.load(open("data/scenes/build.json"))["scenes"]))')
for scene in $scenes; do
  settle=3
  printf 'wait %s\nshot %s\n' "$settle" "$PWD/$out/$scene.png" >"$work/$scene.replay"
  build/default/doctor-game replay "$work/$scene.replay" --scene "$scene" --quiet --sims "$work/no-ads.json" --data-dir "$work/data-$scene" \
    >/dev/null 2>&1
  echo "$out/$scene.png"
done
