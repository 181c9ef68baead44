/*
 * Registers the advertising component kinds with a world and gives the ad code its shared debug
 * line.
 */
#include "game/ads/ads_state.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/ad_log.h"
#include "game/ads/ad_net_manager.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/agent.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/call_add.h"
#include "game/ads/my_ads_controller.h"
#include "game/ads/rewarded_interstital_manager.h"

namespace game {

void registerAdComponents(eng::World& world) {
  world.registerKind(AdNetManager::typeInfo());
  world.registerKind(AdsWrapper::typeInfo());
  world.registerKind(My_AdsController::typeInfo());
  world.registerKind(Agent::typeInfo());
  world.registerKind(CallAdd::typeInfo());
  world.registerKind(AppOpenAdManager::typeInfo());
  world.registerKind(RewardedInterstitalManager::typeInfo());
}

namespace ads_detail {

// Defined out of line so that ad_log.h, whose template calls it, needs only a forward declaration
// of World and not the world and log headers.
void adDebug(eng::World& world, std::string_view text) { world.log().debug(text); }

}  // namespace ads_detail

}  // namespace game
