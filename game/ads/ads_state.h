#pragma once

namespace eng {
class World;
}

namespace game {

// Registers the advertising component kinds (AdNetManager, AdsWrapper, My_AdsController, Agent, CallAdd,
// AppOpenAdManager, RewardedInterstitalManager) with the world, so scene data can name them.
void registerAdComponents(eng::World& world);

}  // namespace game
