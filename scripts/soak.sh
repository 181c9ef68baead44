#!/usr/bin/env bash
# Random touches on every screen of the build order under the address and undefined-behaviour
# sanitizers:  bash scripts/soak.sh [EVENTS per screen, default 100000] [SEED, default 1]
# Builds the asan preset's doctor-game, then runs `doctor-game monkey` on each screen; exits 1 when any
# run finds a problem or a sanitizer reports one.
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-100000}"
seed="${2:-1}"
bash scripts/deps.sh
cmake --preset asan >/dev/null
cmake --build build/asan -j"${SOAK_JOBS:-$(nproc)}" --target doctor-game
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
scenes=$(python3 -c 'import json; print(" ".join(json.load(open("data/scenes/build.json"))["scenes"]))')
status=0
for scene in $scenes; do
  if ! build/asan/doctor-game monkey --scene "$scene" --events "$events" --seed "$seed" --quiet \
      --data-dir "$data/$scene"; then
    status=1
  fi
done
exit $status
