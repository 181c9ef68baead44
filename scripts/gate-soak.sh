#!/usr/bin/env bash
# A child alone with the children's build: random touches on the main menu, where the store, more-apps
# and privacy buttons wait behind the parental gate. Four seeds of EVENTS each (default 250000: a million
# in all) must open no page and show no rewarded ad; each run prints how often the gate was asked and
# answered.   bash scripts/gate-soak.sh [EVENTS per seed, default 250000]
# (ctest runs a short version: Monkey.ChildrensBuildMenuOpensNoPageAndShowsNoRewardedAd.)
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-250000}"
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build/default -j"$(nproc)" --target doctor-game
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
pids=()
for seed in 1 2 3 4; do
  build/default/doctor-game monkey --scene MainMenu --events "$events" --seed "$seed" --audience children \
    --quiet --data-dir "$data/$seed" >"$data/out-$seed" 2>&1 &
  pids+=($!)
done
status=0
for i in 0 1 2 3; do
  wait "${pids[$i]}" || status=1
  cat "$data/out-$((i + 1))"
done
exit $status
