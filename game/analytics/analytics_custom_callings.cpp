#include "game/analytics/analytics_custom_callings.h"

#include "engine/core/log.h"
#include "game/analytics/events.h"

namespace game {

const eng::ComponentInfo& AnalyticsCustomCallings::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<AnalyticsCustomCallings>("AnalyticsCustomCallings")
          .method("LevelStartCall", eng::kHandler | eng::kCall | eng::kMessage, &AnalyticsCustomCallings::LevelStartCall)
          .build();
  return info;
}

void AnalyticsCustomCallings::LevelStartCall() {
  log().debug("Calling the analytics SDK");
  logEvent(world(), events::kLevelProgression, events::kTestParam, events::kLevel1);
}

}  // namespace game
