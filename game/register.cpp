#include "game/register.h"

#include "engine/core/world.h"
#include "game/ads/ads_state.h"
#include "game/analytics/registration.h"
#include "game/screens/menus.h"
#include "game/screens/popups.h"
#include "game/state/static_variables.h"
#include "game/tools/sound_tools_animations.h"
#include "game/treatment/collision_check.h"
#include "game/treatment/collision_detect.h"

namespace game {

void registerComponents(eng::World& world) {
  world.registerKind(StaticVariablesKind::typeInfo());
  registerSoundToolsAnimations(world);
  registerTreatment(world);
  registerCheckup(world);
  registerPopups(world);
  registerMenus(world);
  registerAdComponents(world);
  registerConsentAndAnalytics(world);
}

}  // namespace game
