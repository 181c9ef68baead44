#!/usr/bin/env bash
# Builds the game for the browser: the page in build/web/ (index.html, index.js, index.wasm, index.data)
# and the headless doctor-game for node (build/web-cmake/doctor-game.js, same commands as the desktop's).
# Installs what it needs first (as root). The libraries are built once into build/web-cache/ (or
# $DG_WEB_CACHE) and kept there; later runs only rebuild the game.
# Serve the page over http (browsers load WebAssembly from http, not from files):
#   python3 -m http.server -d build/web -b 127.0.0.1 8080     and open http://127.0.0.1:8080/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web/deps.sh
export NODE_PATH=/usr/share/nodejs  # emcc's own scripts need Debian's node modules
cache=$(realpath -m "${DG_WEB_CACHE:-build/web-cache}")
jobs=${DG_WEB_JOBS:-6}
DG_WEB_JOBS=$jobs bash scripts/web/libs.sh "$cache"
bash scripts/web/assets.sh data build/web-assets
emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=MinSizeRel -DDG_WEB_PREFIX="$cache/prefix" \
  -DDG_BUILD_TESTS=OFF -DDG_BUILD_BENCH=OFF -DDG_WITH_SDL=ON \
  -DDG_WEB_ASSETS="$PWD/build/web-assets" -DDG_WEB_OUT="$PWD/build/web" >/dev/null
# The page does not check its scenes when it starts (that takes a while on a phone): they are checked
# here, with the node build, before they are packed.
cmake --build build/web-cmake -j"$jobs" --target doctor-game
check_dir=$(mktemp -d)
NODE_PATH=/usr/share/nodejs node build/web-cmake/doctor-game.js check --assets build/web-assets --data-dir "$check_dir" --quiet ||
  { rm -rf "$check_dir"; echo "web: the scene data has problems; the page is not built" >&2; exit 1; }
rm -rf "$check_dir"
cmake --build build/web-cmake -j"$jobs"
# The privacy notice the game's privacy buttons open, next to the game's page.
cp data/privacy.html build/web/privacy.html
echo "web: the page is in build/web/ ($(du -sh build/web | cut -f1)); serve it with"
echo "  python3 -m http.server -d build/web -b 127.0.0.1 8080   and open http://127.0.0.1:8080/"
