#include "game/analytics/registration.h"

#include "engine/core/world.h"
#include "game/ads/consent_script.h"
#include "game/analytics/analytics_custom_callings.h"
#include "game/analytics/app_analytics.h"

namespace game {

void registerConsentAndAnalytics(eng::World& world) {
  world.registerKind(ConsentScript::typeInfo());
  world.registerKind(AppAnalytics::typeInfo());
  world.registerKind(AnalyticsCustomCallings::typeInfo());
}

}  // namespace game
