#pragma once

namespace eng {
class World;
}

namespace game {

// Registers the advertising component kinds (AdNetManager, AdsWrapper, My_AdsController, Agent, CallAdd,
// AppOpenAdManager, RewardedInterstitalManager) with the world, so scene data can name them.
void registerAdComponents(eng::World& world);

// Puts the class-wide state of the ad code back to how it is when the app starts: no registered
// instances, the app-open permission flag false, the facade uninitialised.
void resetAdsClassState();

}  // namespace game
