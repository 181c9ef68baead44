#include "game/ads/agent.h"

#include <string>

#include "engine/core/log.h"
#include "game/ads/ad_log.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/app_open_ad_manager.h"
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

void Agent::IS_mediation_Initaialized() {
  const bool initialised = Services::mediation && Services::mediation->isInitialized();
  log().debug(std::string("Mediation Initialized : ") + trueFalse(initialised));
}

void Agent::Do_initializeMediation() {
  if (Services::mediation) Services::mediation->init(true);
}

void Agent::Call_mediationInterstital() {
  sdk::Mediation* mediation = Services::mediation;
  const bool available = mediation && mediation->isInterstitialAvailable(sdk::Placeholder::Default);
  log().debug(std::string("Mediation Interstitial Available : ") + trueFalse(available));
  if (!available) return;
  AppOpenAdManager::_bShowOpenAppNow = false;
  mediation->showInterstitial(sdk::Placeholder::Default);
}

void Agent::MediationRewarded() {
  if (Services::mediation) Services::mediation->showRewardedVideo(sdk::Placeholder::Default);
}

void Agent::CallInterstitial() {
  if (AdsWrapper* w = AdsWrapper::Instance()) w->ShowInterstitial(sdk::Placeholder::OnPause);
}

}  // namespace game
