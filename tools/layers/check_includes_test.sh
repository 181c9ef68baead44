#!/usr/bin/env bash
# The include check itself: each case is one file with one include in an otherwise empty tree; the check
# must pass it or turn it away naming the file, the line and the layers (the game's folders are layers of
# their own). Last, a copy of this repository with a deliberate upward include in the engine and one in
# the game must fail, once for each.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
check=$here/check_includes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | include line | "ok", or what the check's line must say after "FILE:2: " (or, after "=", the whole
# line)
cases=(
  'engine/core/world.cpp|#include "engine/ui/rect.h"|ok'
  'engine/core/world.cpp|#include "game/register.h"|includes "game/register.h" of the game layer; the engine layer sees only: engine'
  'engine/ui/rect.h|#include <app/session.h>|includes "app/session.h" of the app layer; the engine layer sees only: engine'
  'engine/builtins.cpp|  #  include "sdk/ads/event.h"|includes "sdk/ads/event.h" of the sdk layer; the engine layer sees only: engine'
  'engine/io/x.cpp|#include "../../game/register.h"|includes "../../game/register.h": name project headers from the repository root, without '"'..'"
  'engine/core/log.cpp|#include <nlohmann/json.hpp>|ok'
  'sdk/ads/mobile_ads.h|#include "sdk/sim/recorder.h"|includes "sdk/sim/recorder.h" of the sim layer; the sdk layer sees only: engine sdk'
  'sdk/sim/sim_ads.cpp|#include "sdk/ads/mobile_ads.h"|ok'
  'sdk/sim/sim_ads.cpp|#include "game/ads/audience.h"|includes "game/ads/audience.h" of the game layer; the sim layer sees only: engine sdk sim'
  'game/ads/ads_wrapper.h|#include "sdk/mediation/mediation.h"|ok'
  'game/screens/exit.cpp|#include "sdk/sim/sim_services.h"|includes "sdk/sim/sim_services.h" of the sim layer; the game layer sees only: engine sdk game'
  'game/state/x.h|#include "app/session.h"|includes "app/session.h" of the app layer; the game layer sees only: engine sdk game'
  'game/screens/exit.cpp|#include "game/ads/my_ads_controller.h"|ok'
  'game/ads/x.cpp|#include "game/ads/audience.h"|ok'
  'game/register.cpp|#include "game/treatment/collision_check.h"|ok'
  'game/ads/ads_wrapper.cpp|#include "game/screens/parental_gate.h"|includes "game/screens/parental_gate.h" of game/screens; game/ads sees only: common services state audio gate ads'
  'game/analytics/events.cpp|#include "game/screens/selection_scipt.h"|includes "game/screens/selection_scipt.h" of game/screens; game/analytics sees only: common services state audio gate ads analytics'
  'game/state/x.cpp|#include "game/register.h"|includes "game/register.h" of game/register; game/state sees only: common services state'
  'game/tools/touch_tools.cpp|#include "game/treatment/collision_check.h"|includes "game/treatment/collision_check.h" of game/treatment; game/tools sees only: common services state audio gate ads analytics screens tools'
  'game/audio/music.cpp|#include "game/gate/gate_guard.h"|includes "game/gate/gate_guard.h" of game/gate; game/audio sees only: common services state audio'
  'game/ads/x.cpp|#include "game/misc/thing.h"|includes "game/misc/thing.h", in no layer of the game (tools/layers/check_includes.sh, game_rows)'
  'game/ads/x.cpp|#include "game/misc.h"|includes "game/misc.h", in no layer of the game (tools/layers/check_includes.sh, game_rows)'
  'game/misc.cpp|#include "game/ads/audience.h"|=game/misc.cpp: in no layer of the game (tools/layers/check_includes.sh, game_rows)'
  'app/session.cpp|#include "sdk/sim/sim_services.h"|ok'
  'app/session.cpp|#include "app/window/sdl_draw.h"|includes "app/window/sdl_draw.h" of the window layer; the app layer sees only: engine sdk sim game app'
  'app/window/sdl_window.cpp|#include "app/session.h"|ok'
  'app/window/sdl_window.cpp|#include "app/web/web_platform.h"|includes "app/web/web_platform.h" of the web layer; the window layer sees only: engine sdk sim game app window'
  'app/web/web_main.cpp|#include "app/window/sdl_frontend.h"|ok'
  'app/main.cpp|#include "app/window/window.h"|includes "app/window/window.h" of the window layer; the main layer sees only: engine sdk sim game app main'
  'tests/engine/core_test.cpp|#include "support/temp_dir.h"|ok'
  'tests/engine/core_test.cpp|#include "game/register.h"|includes "game/register.h" of the game layer; the engine layer sees only: engine'
  'tests/sdk/sim_fixture.h|#include "sdk/sim/sim_services.h"|ok'
  'tests/sdk/x_test.cpp|#include "game/ads/audience.h"|includes "game/ads/audience.h" of the game layer; the sim layer sees only: engine sdk sim'
  'tests/e2e/x_test.cpp|#include "app/window/window.h"|ok'
  'fuzz/scene_fuzz.cpp|#include "app/window/window.h"|includes "app/window/window.h" of the window layer; the app layer sees only: engine sdk sim game app'
)

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
for i in "${!cases[@]}"; do
  IFS='|' read -r file include want <<<"${cases[$i]}"
  tree=$work/$i
  mkdir -p "$tree/$(dirname "$file")"
  printf '#pragma once\n%s\n' "$include" >"$tree/$file"
  out=$(bash "$check" "$tree" 2>&1)
  rc=$?
  if [ "$want" = ok ]; then
    [ $rc -eq 0 ] || fail "$file with '$include' was turned away: $out"
  elif [ $rc -ne 1 ]; then
    fail "$file with '$include' passed (exit $rc): $out"
  elif [[ $want == =* ]] && ! grep -qxF "${want#=}" <<<"$out"; then
    fail "$file with '$include' was reported as: $out"
  elif [[ $want != =* ]] && ! grep -qxF "$file:2: $want" <<<"$out"; then
    fail "$file with '$include' was reported as: $out"
  fi
done

# The repository as it is, with one engine file reaching up into the game.
copy=$work/repo
mkdir -p "$copy"
(cd "$repo" && find engine sdk game app tests bench fuzz -name node_modules -prune -o \
   \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inc' \) -print |
   xargs cp --parents -t "$copy")
echo '#include "game/register.h"' >>"$copy/engine/core/world.cpp"
echo '#include "game/screens/parental_gate.h"' >>"$copy/game/ads/ads_wrapper.cpp"
out=$(bash "$check" "$copy" 2>&1)
rc=$?
engine_lines=$(grep -c '^engine/core/world.cpp:.*includes "game/register.h" of the game layer' <<<"$out")
game_lines=$(grep -c '^game/ads/ads_wrapper.cpp:.*includes "game/screens/parental_gate.h" of game/screens' <<<"$out")
wrong=$(grep -c 'includes' <<<"$out")
[ $rc -eq 1 ] && [ "$engine_lines" -eq 1 ] && [ "$game_lines" -eq 1 ] && [ "$wrong" -eq 2 ] ||
  fail "upward includes in engine/core/world.cpp and game/ads/ads_wrapper.cpp gave exit $rc: $out"

[ $failed -eq 0 ] && echo "the include check passes and refuses what it should (${#cases[@]} cases and two wrong includes in a copy of the repository)"
exit $failed
