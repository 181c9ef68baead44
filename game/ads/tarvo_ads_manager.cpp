#include "game/ads/tarvo_ads_manager.h"

#include <utility>

#include "game/ads/ad_log.h"
#include "game/ads/ad_net_manager.h"
#include "game/ads/audience.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/services/services.h"

namespace game {

namespace {
constexpr sdk::Placeholder kDefault = sdk::Placeholder::Default;
}

void TarvoAdsManager::log(const std::string& msg) { ads_detail::adDebug(TAG + msg); }

void TarvoAdsManager::resetClassState() {
  m_consent = false;
  isInitialized = false;
  _delegateCallBack = nullptr;
}

void TarvoAdsManager::InitializeAds(bool consent, std::function<void()> callBack) {
  m_consent = consent;
  log("Mediation Initialization Calling");
  sdk::Mediation* mediation = Services::mediation;
  // An app made for children says so before either source starts: the primary network through its
  // request configuration, the mediation service with its start.
  if (BuildAudience::children() && Services::ads)
    ads_detail::serviceCall("ads request configuration", [] { Services::ads->setRequestConfiguration(child_safe::tags()); });
  if (mediation) mediation->initSuccess.add([] { OnMediationInitialized(); });
  if (AdNetManager* primary = AdNetManager::sharedManager()) primary->initializeAds(consent, std::move(callBack));
  if (mediation && ads_detail::serviceCall("mediation init", [&] { mediation->init(consent, BuildAudience::children()); }))
    log("Mediation Initialization Called");
}

void TarvoAdsManager::OnMediationInitialized() {
  sdk::Mediation* mediation = Services::mediation;
  if (!mediation) return;
  // Whatever placement was closed, the next interstitial waits under Default.
  mediation->interstitialClosed.add([](sdk::Placeholder) {
    if (Services::mediation) ads_detail::serviceCall("mediation interstitial load", [] { Services::mediation->loadInterstitial(kDefault); });
  });
  // The children's build offers no rewarded ad on any screen: none is kept loaded for one.
  mediation->rewardedVideoCompleted.add([](sdk::Placeholder) {
    if (_delegateCallBack) _delegateCallBack();
    if (Services::mediation && !BuildAudience::children())
      ads_detail::serviceCall("mediation rewarded load", [] { Services::mediation->loadRewardedVideo(kDefault); });
  });
  isInitialized = true;
  // Each load on its own: one that throws does not keep the other from being made.
  ads_detail::serviceCall("mediation interstitial load", [&] { mediation->loadInterstitial(kDefault); });
  if (!BuildAudience::children())
    ads_detail::serviceCall("mediation rewarded load", [&] { mediation->loadRewardedVideo(kDefault); });
  log("Mediation Initialized Successfully");
}

void TarvoAdsManager::ShowBannerAd(sdk::AdSize adSize, sdk::AdPosition bannerPosition) {
  log("ShowBanner Called");
  if (AdNetManager* primary = AdNetManager::sharedManager()) primary->ShowBannerAd(adSize, bannerPosition);
}

void TarvoAdsManager::HideBannerAd() {
  log("HideBanner Called");
  if (AdNetManager* primary = AdNetManager::sharedManager()) primary->HideBannerAd();
}

void TarvoAdsManager::ShowRectBanner(sdk::AdSize adSize, sdk::AdPosition bannerPosition) {
  log("ShowLargeBanner Called");
  if (AdNetManager* primary = AdNetManager::sharedManager()) primary->ShowLargeBannerAd(adSize, bannerPosition);
}

void TarvoAdsManager::HideLargeBanner() {
  log("HideLargeBanner Called");
  if (AdNetManager* primary = AdNetManager::sharedManager()) primary->HideLargeBannerAd();
}

bool TarvoAdsManager::ShowInterstitialAd(sdk::Placeholder _placeholderName) {
  log("InterstitialAd Called");
  AdNetManager* primary = AdNetManager::sharedManager();
  if (primary && primary->isInterstitialAdAvailable()) {
    primary->ShowInterstitialAd();  // its opened event clears the app-open flag
    return true;
  }
  sdk::Mediation* mediation = Services::mediation;
  if (!isInitialized || !mediation) {
    log("Mediation is Not Initialized yet.");
    return false;
  }
  if (mediation->isInterstitialAvailable(kDefault)) {
    if (ads_detail::serviceCall("mediation interstitial show", [&] { mediation->showInterstitial(_placeholderName); })) {
      AppOpenAdManager::_bShowOpenAppNow = false;
      return true;
    }
    return false;
  }
  ads_detail::serviceCall("mediation interstitial load", [&] { mediation->loadInterstitial(kDefault); });
  return false;
}

void TarvoAdsManager::ShowRewardedAd(std::function<void()> callback) {
  log("RewardedAd Called");
  AdNetManager* primary = AdNetManager::sharedManager();
  if (primary && primary->isRewardedAdAvailable()) {
    if (primary->ShowRewardedAd(std::move(callback))) AppOpenAdManager::_bShowOpenAppNow = false;
    return;
  }
  sdk::Mediation* mediation = Services::mediation;
  if (!isInitialized || !mediation) {
    log("Mediation is Not Initialized yet.");
    return;
  }
  if (mediation->isRewardedVideoAvailable(kDefault)) {
    _delegateCallBack = std::move(callback);
    if (ads_detail::serviceCall("mediation rewarded show", [&] { mediation->showRewardedVideo(kDefault); }))
      AppOpenAdManager::_bShowOpenAppNow = false;
    else
      _delegateCallBack = nullptr;
  } else {
    ads_detail::serviceCall("mediation rewarded load", [&] { mediation->loadRewardedVideo(kDefault); });
  }
}

}  // namespace game
