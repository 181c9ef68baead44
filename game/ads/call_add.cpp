#include "game/ads/call_add.h"

namespace game {

const eng::ComponentInfo& CallAdd::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<CallAdd>("CallAdd").build();
  return info;
}

}  // namespace game
