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
#include "game/ads/tarvo_ads_manager.h"
#include "game/screens/parental_gate.h"

namespace game {

void registerAdComponents(eng::World& world) {
  world.registerKind(AdNetManager::typeInfo());
  world.registerKind(AdsWrapper::typeInfo());
  world.registerKind(My_AdsController::typeInfo());
  world.registerKind(Agent::typeInfo());
  world.registerKind(CallAdd::typeInfo());
  world.registerKind(AppOpenAdManager::typeInfo());
  world.registerKind(RewardedInterstitalManager::typeInfo());
  // The grown-ups' check in front of the web pages and the rewarded ads of the children's build.
  world.registerKind(ParentalGate::typeInfo());
}

void resetAdsClassState() {
  AdNetManager::resetClassState();
  TarvoAdsManager::resetClassState();
  AdsWrapper::resetClassState();
  My_AdsController::resetClassState();
  AppOpenAdManager::resetClassState();
  RewardedInterstitalManager::resetClassState();
  ParentalGate::resetClassState();
}

namespace ads_detail {

eng::Log* adLog() {
  if (AdNetManager::adManager) return &AdNetManager::adManager->world().log();
  if (AdsWrapper* w = AdsWrapper::Instance()) return &w->world().log();
  if (AppOpenAdManager* a = AppOpenAdManager::Instance()) return &a->world().log();
  if (RewardedInterstitalManager* r = RewardedInterstitalManager::Instance()) return &r->world().log();
  return nullptr;
}

void adDebug(std::string_view text) {
  if (eng::Log* l = adLog()) l->debug(text);
}

}  // namespace ads_detail

}  // namespace game
