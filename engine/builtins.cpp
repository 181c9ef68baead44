#include "engine/builtins.h"

#include "engine/core/world.h"

namespace eng {

void installBuiltIns(World& world) {
  (void)world;
}

}  // namespace eng
