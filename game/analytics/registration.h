#pragma once

namespace eng {
class World;
}

namespace game {

// Registers ConsentScript, AppAnalytics and AnalyticsCustomCallings with the world.
void registerConsentAndAnalytics(eng::World& world);

}  // namespace game
