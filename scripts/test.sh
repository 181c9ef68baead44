#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build/default -j"$(nproc)"
ctest --test-dir build/default --output-on-failure -j"$(nproc)"
