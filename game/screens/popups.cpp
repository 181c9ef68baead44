#include "game/screens/popups.h"

#include "engine/core/world.h"
#include "engine/tween/code_tween.h"
#include "game/screens/exit.h"
#include "game/screens/pause.h"

namespace game {

void registerPopups(eng::World& world) {
  world.registerKind(Exit::typeInfo());
  world.registerKind(Pause::typeInfo());
}

void scalePopup(const eng::Ref& panel, eng::Vec3 to) {
  if (eng::Object* p = panel.get()) eng::scaleTo(*p, to, 0.2f, {.ignoreTimeScale = true, .ease = eng::Ease::Linear});
}

}  // namespace game
