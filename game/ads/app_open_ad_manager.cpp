#include "game/ads/app_open_ad_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "game/ads/ad_log.h"
#include "game/ads/audience.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/consent_script.h"
#include "game/services/services.h"
#include "sdk/mediation/mediation.h"

namespace game {

using ads_detail::trueFalse;

namespace {
constexpr float kFlagDelay = 3.0f;
}  // namespace

const eng::ComponentInfo& AppOpenAdManager::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<AppOpenAdManager>("AppOpenAdManager")
                                             .field("AppOpenID", &AppOpenAdManager::AppOpenID)
                                             .field("TestAds", &AppOpenAdManager::TestAds)
                                             .field("TestAdUnit", &AppOpenAdManager::TestAdUnit)
                                             .field("firstRunOnly", &AppOpenAdManager::firstRunOnly)
                                             .call("Lateee", &AppOpenAdManager::Lateee)
                                             .handler("ShowAppOpen", &AppOpenAdManager::ShowAppOpen)
                                             .keepsAlive()
                                             .build();
  return info;
}

void AppOpenAdManager::resetClassState() {
  instance = nullptr;
  _bShowOpenAppNow = false;
}

void AppOpenAdManager::onEnable() {
  if (TestAds && !TestAdUnit.empty()) AppOpenID = {TestAdUnit};
}

void AppOpenAdManager::start() {
  if (instance && instance != this) {
    world().destroy(object());
    return;
  }
  instance = this;
  world().keepAlive(object());
  // The flag and the subscriptions come before the first load: a load that throws means no ad yet, not
  // no ads for the rest of the run.
  _bShowOpenAppNow = true;
  if ((mediation_ = Services::mediation)) {
    interstitialClosedId_ = mediation_->interstitialClosed.add([this](sdk::Placeholder) { Abc(); });
    rewardedClosedId_ = mediation_->rewardedVideoClosed.add([this](sdk::Placeholder) { Abc(); });
  }
  LoadAd();
}

void AppOpenAdManager::onDestroy() {
  if (mediation_ && mediation_ == Services::mediation) {
    mediation_->interstitialClosed.remove(interstitialClosedId_);
    mediation_->rewardedVideoClosed.remove(rewardedClosedId_);
  }
  mediation_ = nullptr;
  if (instance == this) instance = nullptr;
}

void AppOpenAdManager::Debugger(const std::string& msg) { log().debug("TarvoPlugin:: " + msg); }

void AppOpenAdManager::Lateee() { _bShowOpenAppNow = true; }

void AppOpenAdManager::Abc() {
  log().debug("Mediation SDK called back: ad closed");
  invoke("Lateee", kFlagDelay);
}

void AppOpenAdManager::LoadAd() {
  if (BuildAudience::children()) return;  // no app-open ads in the children's build
  sdk::MobileAds* ads = Services::ads;
  if (!ads || appOpenIndex < 0 || static_cast<std::size_t>(appOpenIndex) >= AppOpenID.size()) return;
  // One load at a time, and none while a loaded ad waits to be shown: it does not expire, and every
  // return from the background would otherwise start another.
  if (loading_ || (ad && !adShown_)) return;
  const sdk::AdRequest request = adRequest(ConsentScript::personalisedAds(world().settings()));
  std::weak_ptr<char> alive = alive_;
  const auto failed = [this](const std::string& reason) {
    loading_ = false;
    Debugger("Failed to load the ad. (reason: " + reason + ")");
    if (static_cast<std::size_t>(appOpenIndex) + 1 < AppOpenID.size()) {
      ++appOpenIndex;
      LoadAd();
    }
  };
  loading_ = true;
  const bool called = ads_detail::serviceCall("app-open load", [&] {
    ads->loadAppOpen(AppOpenID[static_cast<std::size_t>(appOpenIndex)], sdk::ScreenOrientation::Portrait, request,
                   [this, alive, failed](sdk::LoadResult<sdk::AppOpenAd> result) {
                     if (alive.expired()) return;
                     if (!result.ad) return failed(result.error ? result.error->message : "");
                     loading_ = false;
                     Debugger("AdLoaded Successfully");
                     // An ad that was shown still has its end to report; keep it until then.
                     if (ad && adShown_) shownAd_ = std::move(ad);
                     ad = std::move(result.ad);
                     adShown_ = false;
                     if (firstRunOnly) {
                       firstRunOnly = false;
                       ShowAdIfAvailable();
                     }
                   });
  });
  if (!called) failed("the load threw");
}

void AppOpenAdManager::dropAd(const sdk::AppOpenAd* which) {
  if (shownAd_.get() == which) shownAd_.reset();
  ad.reset();
  adShown_ = false;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (BuildAudience::children()) return;
  if (!ad || isShowingAd) {
    Debugger(std::string("IsAdAvailable: ") + trueFalse(ad != nullptr));
    return;
  }
  Debugger("Functions Registered");
  sdk::AppOpenAd* shown = ad.get();
  shown->dismissed.add([this, shown] {
    Debugger("Closed app open ad");
    if (AdsWrapper* w = AdsWrapper::Instance()) w->ShowPreviousCurrentBanner();
    dropAd(shown);
    isShowingAd = false;
    LoadAd();
  });
  shown->failedToPresent.add([this, shown](const sdk::AdError& e) {
    Debugger("Failed to present the ad (reason: " + e.message + ")");
    dropAd(shown);
    LoadAd();
  });
  shown->presented.add([this] {
    Debugger("Displayed app open ad");
    isShowingAd = true;
  });
  shown->impressionRecorded.add([this] { Debugger("Recorded ad impression"); });
  shown->paid.add([this](const sdk::AdValue& v) {
    Debugger("Received paid event. (currency: " + v.currencyCode + ", value: " + std::to_string(v.value) + ")");
  });
  Debugger("Show Ad Successfully Called");
  adShown_ = true;
  if (!ads_detail::serviceCall("app-open show", [&] { shown->show(); })) {
    // As a failed presentation: the ad goes and the next one loads.
    dropAd(shown);
    LoadAd();
  }
}

void AppOpenAdManager::onApplicationPause(bool paused) {
  if (instance != this) return;
  log().debug(std::string("_bShowOpenAppNow : ") + trueFalse(_bShowOpenAppNow));
  // The app-open ad leaves the flag alone, so the return at its own end is no return to the game: taking
  // the banner down again there would forget which banner its dismissal has to bring back.
  if (!paused && _bShowOpenAppNow && !isShowingAd) returnToGame();
}

void AppOpenAdManager::ShowAppOpen() {
  if (_bShowOpenAppNow) returnToGame();
}

// The ad shown is the one loaded before this moment, if any; the load started here only replaces it later.
void AppOpenAdManager::returnToGame() {
  if (BuildAudience::children()) return;
  if (AdsWrapper* w = AdsWrapper::Instance()) w->HideCurrentBanner();
  LoadAd();
  ShowAdIfAvailable();
  log().debug("OPENNNNNNNNNN");
}

}  // namespace game
