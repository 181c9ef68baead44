#pragma once
#include "engine/core/component.h"

namespace game {

// Keeps the background music object alive across scene loads: when its scene starts, it marks its own
// object to survive them.
class DontDestroySound : public eng::Component {
  DG_COMPONENT(DontDestroySound)
 public:
  void start() override;
};

}  // namespace game
