#!/usr/bin/env bash
# Builds the game for the browser: the page in build/web/ (index.html, its code and data under hashed
# names with their compressed copies, the icons, the manifest and the service worker that keeps the game
# for offline play; see scripts/web/page.py) and the headless doctor-game for node
# (build/web-cmake/doctor-game.js, same commands as the desktop's).
#   bash scripts/web.sh [--audience general|children] [--out DIR]
# --audience chooses the build (default: what data/audience.json says); the page carries it as its own
# data/audience.json. Installs what it needs first (as root). The libraries are built once into
# build/web-cache/ (or $DG_WEB_CACHE) and kept there; later runs only rebuild the game.
# Serve the page with   bash scripts/serve-web.sh   and open http://127.0.0.1:8080/
set -euo pipefail
cd "$(dirname "$0")/.."
audience="" out=build/web
while [ $# -gt 0 ]; do
  case "$1" in
    --audience) audience=${2:-}; shift 2 || true ;;
    --out) out=${2:-}; shift 2 || true ;;
    *) echo "usage: bash scripts/web.sh [--audience general|children] [--out DIR]" >&2; exit 2 ;;
  esac
done
case "$audience" in
  ""|general|children) ;;
  *) echo "web: --audience needs general or children, found '$audience'" >&2; exit 2 ;;
esac
[ -n "$out" ] || { echo "web: --out needs a folder" >&2; exit 2; }
bash scripts/web/deps.sh
export NODE_PATH=/usr/share/nodejs  # emcc's own scripts need Debian's node modules
cache=$(realpath -m "${DG_WEB_CACHE:-build/web-cache}")
jobs=${DG_WEB_JOBS:-6}
prefix=$(DG_WEB_JOBS=$jobs bash scripts/web/libs.sh "$cache" | tail -1)
bash scripts/web/assets.sh data build/web-assets
if [ -n "$audience" ]; then
  printf '{\n "audience": "%s"\n}\n' "$audience" >build/web-assets/audience.json
fi
emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=MinSizeRel -DDG_WEB_PREFIX="$prefix" \
  -DDG_BUILD_TESTS=OFF -DDG_BUILD_BENCH=OFF -DDG_WITH_SDL=ON -DDG_WEB_OUT="$PWD/build/web-cmake/page" >/dev/null
# The page does not check its scenes when it starts (that takes a while on a phone): they are checked
# here, with the node build, before they are packed.
cmake --build build/web-cmake -j"$jobs" --target doctor-game
check_dir=$(mktemp -d)
NODE_PATH=/usr/share/nodejs node build/web-cmake/doctor-game.js check --assets build/web-assets --data-dir "$check_dir" --quiet ||
  { rm -rf "$check_dir"; echo "web: the scene data has problems; the page is not built" >&2; exit 1; }
rm -rf "$check_dir"
cmake --build build/web-cmake -j"$jobs"
python3 scripts/web/page.py --built build/web-cmake/page --assets build/web-assets --icons app/web/icons \
  --sw app/web/sw.js --out "$out"
packed=$(find "$out" -name '*.br' -printf '%s\n' | awk '{s += $1} END {printf "%.2f", s / 1e6}')
kind=general
grep -q '"children"' build/web-assets/audience.json && kind="children's"
echo "web: the $kind build's page is in $out/ ($packed MB brotli); serve it with"
echo "  bash scripts/serve-web.sh   and open http://127.0.0.1:8080/"
