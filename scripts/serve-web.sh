#!/usr/bin/env bash
# Serves the browser game (build/web, made by scripts/web.sh) on http://127.0.0.1:PORT/ (8080 unless
# given), with each file's brotli or gzip copy for a browser that takes it and cache lifetimes that let a
# phone keep the hashed files (scripts/web/serve.py). DG_WEB_HOST=0.0.0.0 serves the other machines of the
# network too (a phone installs the game and plays it offline only from https or from this machine).
#   bash scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/web/serve.py --port "${1:-8080}" --host "${DG_WEB_HOST:-127.0.0.1}" --dir build/web
