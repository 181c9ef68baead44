#include "game/register.h"

#include "engine/core/world.h"

namespace game {

void registerComponents(eng::World& world) { (void)world; }

void resetClassState() {}

}  // namespace game
