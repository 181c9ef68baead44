#!/usr/bin/env bash
# The layers' include rule: a file includes only headers of its own layer and of the layers below it.
#
#   engine  <-  sdk (the services' interfaces)  <-  sim (sdk/sim, their simulations)
#   engine, sdk  <-  game (never the simulations)
#   engine, sdk, sim, game  <-  app (the headless part)  <-  window (app/window)  <-  web (app/web)
#   app  <-  main (app/main.cpp, which loads the window module at run time and so never includes it)
#
# Inside the game the folders are layers of their own, the lowest first (a folder includes only headers
# of its own folder and of the rows before it; folders on one row do not include each other):
#
#   game/common, game/services    scene helpers, the single-instance slot; the services' pointers
#   game/state                    the session's state (the treatment record, what outlives a scene)
#   game/audio, game/gate         sound effects and music; the grown-ups' check that the ads and menus ask
#   game/ads                      the ad stack and the consent dialog
#   game/analytics                the analytics gate and events (registers the consent dialog with it)
#   game/screens                  the menus, the popups, the characters, the parental gate
#   game/tools, game/treatment    the treatment screens' tools and their reactions
#   game/register.*               every kind registered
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

# The game's inner layers: each folder's row (as above), and the row of a game path (set in `row`, empty
# for a path under game/ in no listed folder).
declare -A game_rows=(
  [common]=1 [services]=1
  [state]=2
  [audio]=3 [gate]=3
  [ads]=4
  [analytics]=5
  [screens]=6
  [tools]=7 [treatment]=7
  [register]=8
)
game_folder() {
  case $1 in
    game/register.h | game/register.cpp) folder=register ;;
    game/*/*) folder=${1#game/}; folder=${folder%%/*} ;;
    *) folder= ;;
  esac
  row=
  [ -z "$folder" ] || row=${game_rows[$folder]:-}
}
# What a game folder sees, for the message: its own folder and every folder of the rows before it.
game_sees() {
  local f seen=""
  for f in common services state audio gate ads analytics screens tools treatment register; do
    if [ "$f" = "$1" ] || [ "${game_rows[$f]}" -lt "${game_rows[$1]}" ]; then seen+=" $f"; fi
  done
  echo "${seen# }"
}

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
    continue
  fi
  [ "$from" = game ] && [ "$to" = game ] || continue
  game_folder "$file"
  from_folder=$folder from_row=$row
  if [ -z "$from_row" ]; then
    echo "$file: in no layer of the game (tools/layers/check_includes.sh, game_rows)"
    found=1
    continue
  fi
  game_folder "$target"
  if [ -z "$row" ]; then
    echo "$file:$line: includes \"$target\", in no layer of the game (tools/layers/check_includes.sh, game_rows)"
    found=1
  elif [ "$folder" != "$from_folder" ] && [ "$row" -ge "$from_row" ]; then
    echo "$file:$line: includes \"$target\" of game/$folder; game/$from_folder sees only: $(game_sees "$from_folder")"
    found=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.hpp' --include='*.cpp' \
           --include='*.cc' --include='*.inc' --exclude-dir=node_modules engine sdk game app tests bench fuzz 2>/dev/null || true)

if [ "$found" -ne 0 ]; then
  echo "an include went up or sideways across the layers (docs/ARCHITECTURE.md, Layers)"
  exit 1
fi
echo "every include stays in its layer or goes down"
