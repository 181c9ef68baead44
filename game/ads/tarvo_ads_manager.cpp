#include "game/ads/tarvo_ads_manager.h"

#include <memory>
#include <utility>

#include "game/ads/ad_log.h"
#include "game/ads/ad_net_manager.h"
#include "game/ads/audience.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/services/services.h"

namespace game {

using ads_detail::serviceCall;

namespace {
constexpr sdk::Placeholder kDefault = sdk::Placeholder::Default;
}

void TarvoAdsManager::log(eng::World& w, const std::string& msg) { ads_detail::adDebug(w, TAG + msg); }

void TarvoAdsManager::InitializeAds(eng::World& w, bool consent, std::function<void()> callBack) {
  of(w).m_consent = consent;
  log(w, "Mediation Initialization Calling");
  const Services& services = Services::of(w);
  sdk::Mediation* mediation = services.mediation;
  const bool children = BuildAudience::children(w);
  // An app made for children says so before either source starts: the primary network through its
  // request configuration, the mediation service with its start.
  if (children && services.ads)
    serviceCall(w, "ads request configuration", [&] { services.ads->setRequestConfiguration(child_safe::tags()); });
  std::weak_ptr<char> alive = of(w).alive;
  if (mediation) mediation->initSuccess.add([&w, alive] {
    if (!alive.expired()) OnMediationInitialized(w);
  });
  if (AdNetManager* primary = AdNetManager::sharedManager(w)) primary->initializeAds(consent, std::move(callBack));
  if (mediation && serviceCall(w, "mediation init", [&] { mediation->init(consent, children); }))
    log(w, "Mediation Initialization Called");
}

void TarvoAdsManager::OnMediationInitialized(eng::World& w) {
  sdk::Mediation* mediation = Services::of(w).mediation;
  if (!mediation) return;
  std::weak_ptr<char> alive = of(w).alive;
  // Whatever placement was closed, the next interstitial waits under Default.
  mediation->interstitialClosed.add([&w, alive](sdk::Placeholder) {
    if (alive.expired()) return;
    if (sdk::Mediation* m = Services::of(w).mediation)
      serviceCall(w, "mediation interstitial load", [m] { m->loadInterstitial(kDefault); });
  });
  // The children's build offers no rewarded ad on any screen: none is kept loaded for one.
  mediation->rewardedVideoCompleted.add([&w, alive](sdk::Placeholder) {
    if (alive.expired()) return;
    if (of(w)._delegateCallBack) of(w)._delegateCallBack();
    if (sdk::Mediation* m = Services::of(w).mediation; m && !BuildAudience::children(w))
      serviceCall(w, "mediation rewarded load", [m] { m->loadRewardedVideo(kDefault); });
  });
  of(w).isInitialized = true;
  // Each load on its own: one that throws does not keep the other from being made.
  serviceCall(w, "mediation interstitial load", [&] { mediation->loadInterstitial(kDefault); });
  if (!BuildAudience::children(w))
    serviceCall(w, "mediation rewarded load", [&] { mediation->loadRewardedVideo(kDefault); });
  log(w, "Mediation Initialized Successfully");
}

void TarvoAdsManager::ShowBannerAd(eng::World& w, sdk::AdSize adSize, sdk::AdPosition bannerPosition) {
  log(w, "ShowBanner Called");
  if (AdNetManager* primary = AdNetManager::sharedManager(w)) primary->ShowBannerAd(adSize, bannerPosition);
}

void TarvoAdsManager::HideBannerAd(eng::World& w) {
  log(w, "HideBanner Called");
  if (AdNetManager* primary = AdNetManager::sharedManager(w)) primary->HideBannerAd();
}

void TarvoAdsManager::ShowRectBanner(eng::World& w, sdk::AdSize adSize, sdk::AdPosition bannerPosition) {
  log(w, "ShowLargeBanner Called");
  if (AdNetManager* primary = AdNetManager::sharedManager(w)) primary->ShowLargeBannerAd(adSize, bannerPosition);
}

void TarvoAdsManager::HideLargeBanner(eng::World& w) {
  log(w, "HideLargeBanner Called");
  if (AdNetManager* primary = AdNetManager::sharedManager(w)) primary->HideLargeBannerAd();
}

bool TarvoAdsManager::ShowInterstitialAd(eng::World& w, sdk::Placeholder _placeholderName) {
  log(w, "InterstitialAd Called");
  AdNetManager* primary = AdNetManager::sharedManager(w);
  if (primary && primary->isInterstitialAdAvailable()) {
    primary->ShowInterstitialAd();  // its opened event clears the app-open flag
    return true;
  }
  sdk::Mediation* mediation = Services::of(w).mediation;
  if (!of(w).isInitialized || !mediation) {
    log(w, "Mediation is Not Initialized yet.");
    return false;
  }
  if (mediation->isInterstitialAvailable(kDefault)) {
    if (serviceCall(w, "mediation interstitial show", [&] { mediation->showInterstitial(_placeholderName); })) {
      AppOpenAdManager::of(w)._bShowOpenAppNow = false;
      return true;
    }
    return false;
  }
  serviceCall(w, "mediation interstitial load", [&] { mediation->loadInterstitial(kDefault); });
  return false;
}

void TarvoAdsManager::ShowRewardedAd(eng::World& w, std::function<void()> callback) {
  log(w, "RewardedAd Called");
  AdNetManager* primary = AdNetManager::sharedManager(w);
  if (primary && primary->isRewardedAdAvailable()) {
    if (primary->ShowRewardedAd(std::move(callback))) AppOpenAdManager::of(w)._bShowOpenAppNow = false;
    return;
  }
  sdk::Mediation* mediation = Services::of(w).mediation;
  if (!of(w).isInitialized || !mediation) {
    log(w, "Mediation is Not Initialized yet.");
    return;
  }
  if (mediation->isRewardedVideoAvailable(kDefault)) {
    of(w)._delegateCallBack = std::move(callback);
    if (serviceCall(w, "mediation rewarded show", [&] { mediation->showRewardedVideo(kDefault); }))
      AppOpenAdManager::of(w)._bShowOpenAppNow = false;
    else
      of(w)._delegateCallBack = nullptr;
  } else {
    serviceCall(w, "mediation rewarded load", [&] { mediation->loadRewardedVideo(kDefault); });
  }
}

}  // namespace game
