#include "engine/builtins.h"

#include "engine/audio/audio_system.h"
#include "engine/core/ticker.h"
#include "engine/core/world.h"
#include "engine/physics/contacts.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"

namespace eng {

void installBuiltIns(World& world) {
  world.registerKind(Ticker::typeInfo());
  installAudio(world);
  installPhysics(world);
  installTweens(world);
  installUi(world);
}

}  // namespace eng
