#!/usr/bin/env bash
# The committed sprites are what their drawings make (a ctest). Installs the pinned emoji set of
# package-lock.json first when it is missing; without node the check is skipped, and says so.
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "node and npm are missing: the sprites cannot be drawn, so they are not compared"
  exit 77
fi
[ -d node_modules/@iconify-json/fluent-emoji-flat ] || npm ci --no-audit --no-fund --loglevel=error
node build.mjs --compare
