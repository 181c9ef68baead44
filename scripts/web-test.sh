#!/usr/bin/env bash
# Builds the browser game (scripts/web.sh: the general build in build/web, the children's build in
# build/web-children) and tests it: the headless commands built for node must print what the desktop
# build prints, and the pages must play in headless Chromium (tests/web/browser_test.js).
# Installs Chromium from Debian and the test's pinned playwright-core (tests/web/package-lock.json) when
# they are missing; where Chromium cannot be had, the browser test is skipped and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --audience children --out build/web-children >/dev/null
bash scripts/web.sh --audience general >/dev/null
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build/default -j"${DG_WEB_JOBS:-6}" --target doctor-game >/dev/null
bash tests/web/node_matches_native.sh build/default/doctor-game build/web-cmake/doctor-game.js

if ! command -v chromium >/dev/null && [ "$(id -u)" -eq 0 ]; then
  echo "installing: chromium"
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends chromium >/dev/null
fi
if ! command -v chromium >/dev/null; then
  echo "browser test skipped: no chromium on PATH (as root: apt-get install chromium)"
  exit 0
fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
node tests/web/browser_test.js build/web build/web-children
