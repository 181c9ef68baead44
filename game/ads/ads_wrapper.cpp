#include "game/ads/ads_wrapper.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/ui/text.h"
#include "game/ads/ad_net_manager.h"
#include "game/ads/tarvo_ads_manager.h"
#include "game/services/services.h"

namespace game {

namespace {

constexpr float kBigBannerHideDelay = 0.05f;
constexpr float kBannerShowDelay = 0.11f;
constexpr float kBigBannerShowDelay = 0.2f;
constexpr const char* kWaitRoutine = "WaitForSecondsAndExecuteRealTime";

// The wrapper on `self`, if that object is still there (callbacks that the ad sources keep may outlive it).
AdsWrapper* wrapperOn(const eng::Ref& self) {
  eng::Object* o = self.get();
  return o ? o->get<AdsWrapper>() : nullptr;
}

}  // namespace

const eng::ComponentInfo& AdsWrapper::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<AdsWrapper>("AdsWrapper")
                                             .field("_txtStatus", &AdsWrapper::_txtStatus)
                                             .field("RespawnPreviousBanner", &AdsWrapper::RespawnPreviousBanner)
                                             .handler("ShowRewardedAd", &AdsWrapper::ShowRewardedAd)
                                             .handler("TestingBannerButton", &AdsWrapper::TestingBannerButton)
                                             .handler("TestingBigBannerButton", &AdsWrapper::TestingBigBannerButton)
                                             .handler("ThoraAlagSeCallKAro", &AdsWrapper::ThoraAlagSeCallKAro)
                                             .keepsAlive()
                                             .build();
  return info;
}

void AdsWrapper::start() {
  if (instance && instance != this) {
    world().destroy(object());
    return;
  }
  instance = this;
  world().keepAlive(object());
  const bool consent = world().settings().getInt(ConsentValue, 0) == 1;
  eng::Ref self(object());
  TarvoAdsManager::InitializeAds(consent, [self] {
    if (AdsWrapper* w = wrapperOn(self))
      w->log().debug("Initialized with consent : " + std::to_string(w->world().settings().getInt(ConsentValue, 0)));
  });
}

void AdsWrapper::onDestroy() {
  if (instance == this) instance = nullptr;
}

eng::Routine AdsWrapper::WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> _action) {
  co_await eng::realSeconds(waitTime);
  if (_action) _action();
}

void AdsWrapper::later(float waitTime, std::function<void()> action) {
  runRoutine(kWaitRoutine, WaitForSecondsAndExecuteRealTime(waitTime, std::move(action)));
}

void AdsWrapper::setStatus(const std::string& text) {
  if (eng::Object* o = _txtStatus.get())
    if (eng::Text* t = o->get<eng::Text>()) t->setText(text);
}

// ---- banners ----

void AdsWrapper::HideBanner() {
  TarvoAdsManager::HideBannerAd();
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideBigBanner() {
  TarvoAdsManager::HideLargeBanner();
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideAllBanner() {
  HideBanner();
  later(kBigBannerHideDelay, [this] { HideBigBanner(); });
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::ShowBanner(sdk::AdSize _adSize, sdk::AdPosition _adpos) {
  HideAllBanner();
  later(kBannerShowDelay, [this, _adSize, _adpos] {
    TarvoAdsManager::ShowBannerAd(_adSize, _adpos);
    _currentBanner = CurrentBanner::Smart;
    _prevoisAdSize = _adSize;
    _prevoisAdPos = _adpos;
  });
}

void AdsWrapper::ShowBigBanner(sdk::AdSize _adSize, sdk::AdPosition _adpos) {
  HideAllBanner();
  later(kBigBannerShowDelay, [this, _adSize, _adpos] {
    TarvoAdsManager::ShowRectBanner(_adSize, _adpos);
    _currentBanner = CurrentBanner::Big;
    _prevoisAdSize = _adSize;
    _prevoisAdPos = _adpos;
  });
}

void AdsWrapper::HideCurrentBanner() {
  switch (_currentBanner) {
    case CurrentBanner::Nothing:
      _previousBanner = CurrentBanner::Nothing;
      HideAllBanner();
      break;
    case CurrentBanner::Smart:
      _previousBanner = CurrentBanner::Smart;
      HideBanner();
      break;
    case CurrentBanner::Big:
      _previousBanner = CurrentBanner::Big;
      HideBigBanner();
      break;
  }
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::ShowPreviousCurrentBanner() {
  if (RespawnPreviousBanner) {
    switch (_previousBanner) {
      case CurrentBanner::Nothing: log().debug("No Ad to show"); break;
      case CurrentBanner::Smart: ShowBanner(_prevoisAdSize, _prevoisAdPos); break;
      case CurrentBanner::Big: ShowBigBanner(_prevoisAdSize, _prevoisAdPos); break;
    }
  }
  log().debug("we will show their ads again");
}

void AdsWrapper::TestingBannerButton() { ShowBanner(sdk::AdSize::Banner, sdk::AdPosition::Top); }
void AdsWrapper::TestingBigBannerButton() { ShowBigBanner(sdk::AdSize::MediumRectangle, sdk::AdPosition::Top); }
void AdsWrapper::ThoraAlagSeCallKAro() {
  TarvoAdsManager::ShowRectBanner(sdk::AdSize::MediumRectangle, sdk::AdPosition::Top);
}

// ---- full-screen ads ----

void AdsWrapper::ShowInterstitial(sdk::Placeholder _placeholder) { TarvoAdsManager::ShowInterstitialAd(_placeholder); }

void AdsWrapper::ShowRewardedAd() {
  // Both sources are asked: asking the primary network also makes it load when it has nothing.
  AdNetManager* primary = AdNetManager::sharedManager();
  const bool primaryHas = primary && primary->isRewardedAdAvailable();
  const bool mediationHas =
      Services::mediation && Services::mediation->isRewardedVideoAvailable(sdk::Placeholder::Default);
  if (!primaryHas && !mediationHas) {
    setStatus("Show rewarded video not available popup");
    return;
  }
  eng::Ref self(object());
  TarvoAdsManager::ShowRewardedAd([self] {
    if (AdsWrapper* w = wrapperOn(self)) w->RewardedAdSuccessCalled();
  });
}

void AdsWrapper::RewardedAdSuccessCalled() {
  log().debug("RewardedAdSuccessCalled");
  setStatus("Implement your reward here OR call from here");
}

void AdsWrapper::RewardedAdNotAvailable() { log().debug("rewarded ad not available, show UI accordingly"); }

}  // namespace game
