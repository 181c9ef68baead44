#include "game/ads/agent.h"

#include <string>

#include "engine/core/log.h"
#include "game/ads/ad_log.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/audience.h"
#include "game/services/services.h"

namespace game {

using ads_detail::trueFalse;

const eng::ComponentInfo& Agent::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<Agent>("Agent")
                                             .handler("IS_mediation_Initaialized", &Agent::IS_mediation_Initaialized)
                                             .handler("Do_initializeMediation", &Agent::Do_initializeMediation)
                                             .handler("Call_mediationInterstital", &Agent::Call_mediationInterstital)
                                             .handler("MediationRewarded", &Agent::MediationRewarded)
                                             .handler("CallInterstitial", &Agent::CallInterstitial)
                                             .build();
  return info;
}

namespace {
// The children's build keeps the mediation test panel shut: it would start the service with consent and
// show ads outside the placements.
bool testPanelOff(Agent& a) {
  if (!BuildAudience::children(a.world())) return false;
  a.log().debug("Agent: test panel off in the children's build");
  return true;
}
}  // namespace

void Agent::IS_mediation_Initaialized() {
  sdk::Mediation* mediation = Services::of(world()).mediation;
  const bool initialised = mediation && mediation->isInitialized();
  log().debug(std::string("Mediation Initialized : ") + trueFalse(initialised));
}

void Agent::Do_initializeMediation() {
  if (testPanelOff(*this)) return;
  if (sdk::Mediation* mediation = Services::of(world()).mediation)
    ads_detail::serviceCall(world(), "mediation init", [mediation] { mediation->init(true); });
}

void Agent::Call_mediationInterstital() {
  if (testPanelOff(*this)) return;
  sdk::Mediation* mediation = Services::of(world()).mediation;
  const bool available = mediation && mediation->isInterstitialAvailable(sdk::Placeholder::Default);
  log().debug(std::string("Mediation Interstitial Available : ") + trueFalse(available));
  if (!available) return;
  if (ads_detail::serviceCall(world(), "mediation interstitial show",
                              [&] { mediation->showInterstitial(sdk::Placeholder::Default); }))
    AppOpenAdManager::of(world())._bShowOpenAppNow = false;
}

void Agent::MediationRewarded() {
  if (testPanelOff(*this)) return;
  if (sdk::Mediation* mediation = Services::of(world()).mediation)
    ads_detail::serviceCall(world(), "mediation rewarded show",
                            [mediation] { mediation->showRewardedVideo(sdk::Placeholder::Default); });
}

void Agent::CallInterstitial() {
  if (testPanelOff(*this)) return;
  if (AdsWrapper* w = AdsWrapper::Instance(world())) w->ShowInterstitial(sdk::Placeholder::OnPause);
}

}  // namespace game
