#pragma once

namespace eng {
class World;
}

namespace game {

// Registers ConsentScript, AppAnalytics and AnalyticsCustomCallings with the world.
void registerConsentAndAnalytics(eng::World& world);
// Forgets the registered analytics gate (as when the app starts).
void resetConsentAndAnalyticsState();

}  // namespace game
