#pragma once
#include "engine/core/component.h"

namespace game {

// Logs the fixed level-progression event; for a button or a scene event.
class AnalyticsCustomCallings : public eng::Component {
  DG_COMPONENT(AnalyticsCustomCallings)
 public:
  void LevelStartCall();
};

}  // namespace game
