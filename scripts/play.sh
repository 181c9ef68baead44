#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to doctor-game (e.g. --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build/default -j"$(nproc)" --target doctor-game
exec build/default/doctor-game "$@"
