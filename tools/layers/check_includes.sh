#!/usr/bin/env bash
# The layers' include rule: a file includes only headers of its own layer and of the layers below it.
#
#   engine  <-  sdk (the services' interfaces)  <-  sim (sdk/sim, their simulations)
#   engine, sdk  <-  game (never the simulations)
#   engine, sdk, sim, game  <-  app (the headless part)  <-  window (app/window)  <-  web (app/web)
#   app  <-  main (app/main.cpp, which loads the window module at run time and so never includes it)
#
# Every library has the repository root on its include path, so the compiler alone would let an engine
# file include a game header; this check is what turns that away. The tests, benchmarks and fuzz targets
# see what the program they test links: tests/engine the engine, tests/sdk the services, the fuzz targets
# the headless app, the other tests and the benchmarks everything but the browser page. Project headers
# are named from the repository root ("engine/core/world.h"); a path with ".." in it is refused.
#
# Usage: check_includes.sh [ROOT]   (ROOT: the repository, by default the one this script is in).
# Prints each wrong include as FILE:LINE and exits 1 when there is one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

# The layer a path belongs to (set in `layer`), empty for a path of no layer. For the files of the tests,
# benchmarks and fuzz targets it is the layer whose view they share.
layer_of() {
  case $1 in
    engine/*) layer=engine ;;
    sdk/sim/*) layer=sim ;;
    sdk/*) layer=sdk ;;
    game/*) layer=game ;;
    app/main.cpp) layer=main ;;
    app/window/*) layer=window ;;
    app/web/*) layer=web ;;
    app/*) layer=app ;;
    tests/engine/* | tests/kill/* | tests/support/*) layer=engine ;;
    tests/sdk/*) layer=sim ;;
    fuzz/*) layer=app ;;
    tests/* | bench/*) layer=window ;;
    *) layer= ;;
  esac
}

# What each layer sees: itself and the layers below it.
declare -A sees=(
  [engine]="engine"
  [sdk]="engine sdk"
  [sim]="engine sdk sim"
  [game]="engine sdk game"
  [app]="engine sdk sim game app"
  [window]="engine sdk sim game app window"
  [web]="engine sdk sim game app window web"
  [main]="engine sdk sim game app main"
)

found=0
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"]'
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  [[ $text =~ $include_re ]] || continue
  target=${BASH_REMATCH[1]}
  if [[ /$target/ == */../* ]]; then
    echo "$file:$line: includes \"$target\": name project headers from the repository root, without '..'"
    found=1
    continue
  fi
  layer_of "$target"
  to=$layer
  [ -n "$to" ] || continue
  layer_of "$file"
  from=$layer
  if [ -z "$from" ]; then
    echo "$file: in no layer (tools/layers/check_includes.sh, layer_of)"
    found=1
    continue
  fi
  if [[ " ${sees[$from]} " != *" $to "* ]]; then
    echo "$file:$line: includes \"$target\" of the $to layer; the $from layer sees only: ${sees[$from]}"
    found=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.hpp' --include='*.cpp' \
           --include='*.cc' --include='*.inc' --exclude-dir=node_modules engine sdk game app tests bench fuzz 2>/dev/null || true)

if [ "$found" -ne 0 ]; then
  echo "an include went up or sideways across the layers (docs/ARCHITECTURE.md, Layers)"
  exit 1
fi
echo "every include stays in its layer or goes down"
