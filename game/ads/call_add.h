#pragma once
#include "engine/core/component.h"

namespace game {

// Sits in the scenes and does nothing, at start or on any frame.
class CallAdd : public eng::Component {
  DG_COMPONENT(CallAdd)
};

}  // namespace game
