#include "game/ads/rewarded_interstital_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ads/ad_log.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/audience.h"
#include "game/ads/consent_script.h"
#include "game/gate/gate_guard.h"
#include "game/services/services.h"

namespace game {

using ads_detail::trueFalse;

namespace {
constexpr float kFlagDelay = 3.0f;
}

const eng::ComponentInfo& RewardedInterstitalManager::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<RewardedInterstitalManager>("RewardedInterstitalManager")
          .field("TestAds", &RewardedInterstitalManager::TestAds)
                                             .field("TestAdUnit", &RewardedInterstitalManager::TestAdUnit)
          .field("RewardedInterstitialID", &RewardedInterstitalManager::RewardedInterstitialID)
          .field("_txtStatus", &RewardedInterstitalManager::_txtStatus)
          .call("Lateee", &RewardedInterstitalManager::Lateee)
          .handler("ShowRewardedInterstitialAd", &RewardedInterstitalManager::ShowRewardedInterstitialAd)
          .handler("CheckIFAdISAVAILABLE", &RewardedInterstitalManager::CheckIFAdISAVAILABLE)
          .keepsAlive()
          .build();
  return info;
}

void RewardedInterstitalManager::onEnable() {
  if (TestAds && !TestAdUnit.empty()) RewardedInterstitialID = {TestAdUnit};
}

void RewardedInterstitalManager::start() {
  if (!of(world()).instance.claim(*this)) return;
  // The children's build offers it on no screen: it is asked for only when a grown-up opens one.
  if (!BuildAudience::children(world())) LoadRewardedInterstitial();
}

void RewardedInterstitalManager::onDestroy() { of(world()).instance.release(*this); }

void RewardedInterstitalManager::Lateee() { AppOpenAdManager::of(world())._bShowOpenAppNow = true; }

void RewardedInterstitalManager::setStatus(const std::string& text) {
  if (eng::Object* o = _txtStatus.get())
    if (eng::Text* t = o->get<eng::Text>()) t->setText(text);
}

void RewardedInterstitalManager::LoadRewardedInterstitial() {
  log().debug("Runnign LoadRewardedInterstitial");
  sdk::MobileAds* ads = Services::of(world()).ads;
  if (!ads || RewardedIndex < 0 || static_cast<std::size_t>(RewardedIndex) >= RewardedInterstitialID.size()) return;
  std::weak_ptr<char> alive = alive_;
  const auto failed = [this](const std::string& reason) {
    log().debug("Failed to load the ad. (reason: " + reason + ")");
    if (static_cast<std::size_t>(RewardedIndex) + 1 < RewardedInterstitialID.size()) {
      ++RewardedIndex;
      LoadRewardedInterstitial();
    }
  };
  const bool called = ads_detail::serviceCall(world(), "rewarded interstitial load", [&] {
    ads->loadRewardedInterstitial(
        RewardedInterstitialID[static_cast<std::size_t>(RewardedIndex)],
        adRequest(world(), ConsentScript::personalisedAds(world())),
        [this, alive, failed](sdk::LoadResult<sdk::RewardedInterstitialAd> result) {
          if (alive.expired()) return;
          if (!result.ad) return failed(result.error ? result.error->message : "");
          log().debug("AdLoaded Successfully");
          // The ad on screen still has its dismissal to report; keep it until then.
          if (_ad && adShown_) shownAd_ = std::move(_ad);
          _ad = std::move(result.ad);
          adShown_ = false;
        });
  });
  if (!called) failed("the load threw");
}

void RewardedInterstitalManager::CheckIFAdISAVAILABLE() {
  log().debug(std::string("Ads Availablility : ") + trueFalse(_ad != nullptr));
}

void RewardedInterstitalManager::ShowRewardedInterstitialAd() {
  // The children's build shows a rewarded ad only when a grown-up opened it.
  GateGuard::guard(world(), "rewarded interstitial", [alive = std::weak_ptr<char>(alive_), this] {
    if (!alive.expired()) showNow();
  });
}

void RewardedInterstitalManager::showNow() {
  if (!_ad) {
    log().debug("SHOW UI(POPUP) OF VIDEO NOT AVAILABLE");
    setStatus("Rewarded Interstitial : SHOW UI(POPUP) OF VIDEO NOT AVAILABLE");
    // Nothing is kept loaded in the children's build: the grown-up's request starts the load.
    if (BuildAudience::children(world())) LoadRewardedInterstitial();
    return;
  }
  if (isShowingAd) {
    log().debug("IsAdAvailable: True");
    return;
  }
  bool& showOpenAppNow = AppOpenAdManager::of(world())._bShowOpenAppNow;
  const bool flagWas = showOpenAppNow;
  showOpenAppNow = false;
  log().debug("Functions Registered");
  sdk::RewardedInterstitialAd* shown = _ad.get();
  shown->dismissed.add([this] {
    log().debug("Closed rewarded ad");
    shownAd_.reset();
    _ad.reset();  // also drops an ad that the load started by the show has delivered meanwhile
    adShown_ = false;
    isShowingAd = false;
    if (!BuildAudience::children(world())) LoadRewardedInterstitial();
    invoke("Lateee", kFlagDelay);
  });
  shown->presented.add([this] {
    log().debug("Displayed Rewarded Interstitial ad");
    isShowingAd = true;
  });
  log().debug("Show Ad Successfully Called");
  const bool called = ads_detail::serviceCall(world(), "rewarded interstitial show", [&] {
    shown->show([this](const sdk::Reward&) {
      setStatus("Rewarded Interstitial : IMPLEMENT YOUR REWARD HERE");
      log().debug("IMPLEMENT YOUR REWARD HERE");
    });
  });
  if (!called) {
    // Nothing came up: the flag is as it was, and the next ad loads.
    showOpenAppNow = flagWas;
    _ad.reset();
    if (!BuildAudience::children(world())) LoadRewardedInterstitial();
    return;
  }
  adShown_ = true;
  if (!BuildAudience::children(world())) LoadRewardedInterstitial();
  log().debug("Showing Rewarded Interstital ad");
}

}  // namespace game
