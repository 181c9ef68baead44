/*
 * Filters and times the game's ad requests before handing them to TarvoAdsManager. A banner
 * request takes down what is up, waits a short real-time delay, then checks audience, scene and
 * parental gate before showing. _currentBanner holds what is up, _previousBanner what
 * HideCurrentBanner took down, and underGate_ what must return when the gate goes. Interstitials
 * pass straight through except in the children's build, which adds placement, pacing and gate
 * checks; rewarded ads go through GateGuard first.
 */
#include "game/ads/ads_wrapper.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/ui/text.h"
#include "game/ads/ad_net_manager.h"
#include "game/ads/audience.h"
#include "game/ads/consent_script.h"
#include "game/gate/gate_guard.h"
#include "game/ads/tarvo_ads_manager.h"
#include "game/services/services.h"

namespace game {

namespace {

// The order of these delays matters. Both shows begin with HideAllBanner, whose second half runs
// after 0.05 s; a show due earlier than that would have its big banner taken down and its state
// reset to Nothing.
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
  // A wrapper whose claim is refused stops here, so it does not initialise the ads a second time.
  if (!of(world()).instance.claim(*this)) return;
  // The children's build never asks for personalised ads, whatever an earlier build may have stored.
  const bool consent = ConsentScript::personalisedAds(world());
  eng::Ref self(object());
  TarvoAdsManager::InitializeAds(world(), consent, [self] {
    if (AdsWrapper* w = wrapperOn(self))
      w->log().debug("Initialized with consent : " + std::to_string(w->world().settings().getInt(ConsentValue, 0)));
  });
}

void AdsWrapper::onDestroy() { of(world()).instance.release(*this); }

// The action is taken by value, so the coroutine owns it through the wait; a reference could
// dangle by the time it resumes.
eng::Routine AdsWrapper::WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> _action) {
  co_await eng::realSeconds(waitTime);
  if (_action) _action();
}

void AdsWrapper::later(float waitTime, std::function<void()> action) {
  runRoutine(kWaitRoutine, WaitForSecondsAndExecuteRealTime(waitTime, std::move(action)));
}

void AdsWrapper::setStatus(const std::string& text) {
  // The status text is optional: an empty reference, or an object without a Text, leaves nothing
  // to write to.
  if (eng::Object* o = _txtStatus.get())
    if (eng::Text* t = o->get<eng::Text>()) t->setText(text);
}

// ---- banners ----

void AdsWrapper::HideBanner() {
  TarvoAdsManager::HideBannerAd(world());
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideBigBanner() {
  TarvoAdsManager::HideLargeBanner(world());
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideAllBanner() {
  // The small banner goes at once and the big one 0.05 s later, yet the state reads Nothing
  // immediately.
  HideBanner();
  later(kBigBannerHideDelay, [this] { HideBigBanner(); });
  _currentBanner = CurrentBanner::Nothing;
}

bool AdsWrapper::bannerAllowedHere() const {
  return !BuildAudience::children(world()) || world().sceneName() == child_safe::kBannerScreen;
}

// The children's build takes a banner down as soon as the game has left the main menu.
void AdsWrapper::update() {
  // HideAllBanner sets the state to Nothing at once, so this branch does not repeat on the next
  // frame.
  if (BuildAudience::children(world()) && _currentBanner != CurrentBanner::Nothing && !bannerAllowedHere()) {
    log().debug("banner taken down: the children's build shows banners on the main menu only");
    HideAllBanner();
  }
}

void AdsWrapper::ShowBanner(sdk::AdSize _adSize, sdk::AdPosition _adpos) {
  HideAllBanner();
  later(kBannerShowDelay, [this, _adSize, _adpos] {
    // Checked when the delay ends, not when the banner was requested, because the scene may have
    // changed in between.
    if (!bannerAllowedHere()) return;
    // A banner that falls due under the gate is only noted, with its size and position;
    // coverForGate(false) then requests it again. _currentBanner stays Nothing, as nothing is up.
    if (coveredByGate_) {
      underGate_ = CurrentBanner::Smart;
      _prevoisAdSize = _adSize;
      _prevoisAdPos = _adpos;
      return;
    }
    TarvoAdsManager::ShowBannerAd(world(), _adSize, _adpos);
    _currentBanner = CurrentBanner::Smart;
    _prevoisAdSize = _adSize;
    _prevoisAdPos = _adpos;
  });
}

void AdsWrapper::ShowBigBanner(sdk::AdSize _adSize, sdk::AdPosition _adpos) {
  HideAllBanner();
  later(kBigBannerShowDelay, [this, _adSize, _adpos] {
    if (!bannerAllowedHere()) return;
    if (coveredByGate_) {
      underGate_ = CurrentBanner::Big;
      _prevoisAdSize = _adSize;
      _prevoisAdPos = _adpos;
      return;
    }
    TarvoAdsManager::ShowRectBanner(world(), _adSize, _adpos);
    _currentBanner = CurrentBanner::Big;
    // Both formats share this one pair, so it describes the latest banner of either kind.
    _prevoisAdSize = _adSize;
    _prevoisAdPos = _adpos;
  });
}

void AdsWrapper::HideCurrentBanner() {
  // The kind is saved before the hide, which resets _currentBanner to Nothing. A second call in a
  // row finds Nothing and so forgets the banner saved by the first.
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
      // Going through the normal show means that the delay and the scene and gate checks apply to
      // a returning banner too.
      case CurrentBanner::Smart: ShowBanner(_prevoisAdSize, _prevoisAdPos); break;
      case CurrentBanner::Big: ShowBigBanner(_prevoisAdSize, _prevoisAdPos); break;
    }
  }
  log().debug("we will show their ads again");
}

void AdsWrapper::coverForGate(bool covered) {
  // A repeated call must change nothing: a second "covered" would find no banner up and overwrite
  // underGate_ with Nothing.
  if (covered == coveredByGate_) return;
  coveredByGate_ = covered;
  if (covered) {
    underGate_ = _currentBanner;
    if (_currentBanner != CurrentBanner::Nothing) {
      log().debug("banner taken down: the parental gate is up");
      // Both are hidden directly, since HideAllBanner would leave a big banner up for another 0.05
      // s under the gate.
      HideBanner();
      HideBigBanner();
    }
    return;
  }
  // With a big banner up, the gate's arrival stores Big and hides it; its departure requests it
  // again, and it is back 0.2 s later. If the gate returns within that time, the delayed show
  // notes the banner once more.
  const CurrentBanner back = underGate_;
  underGate_ = CurrentBanner::Nothing;
  if (back == CurrentBanner::Smart) ShowBanner(_prevoisAdSize, _prevoisAdPos);
  if (back == CurrentBanner::Big) ShowBigBanner(_prevoisAdSize, _prevoisAdPos);
}

void AdsWrapper::TestingBannerButton() { ShowBanner(sdk::AdSize::Banner, sdk::AdPosition::Top); }
void AdsWrapper::TestingBigBannerButton() { ShowBigBanner(sdk::AdSize::MediumRectangle, sdk::AdPosition::Top); }
void AdsWrapper::ThoraAlagSeCallKAro() {
  TarvoAdsManager::ShowRectBanner(world(), sdk::AdSize::MediumRectangle, sdk::AdPosition::Top);
}

// ---- full-screen ads ----

void AdsWrapper::ShowInterstitial(sdk::Placeholder _placeholder) {
  if (!BuildAudience::children(world())) {
    TarvoAdsManager::ShowInterstitialAd(world(), _placeholder);
    return;
  }
  using Pacing = child_safe::InterstitialPacing;
  // One reading serves both the pacing check and the record of the show, so the two agree on the
  // moment.
  const double now = world().clock().realTime;
  // The conditions are tried in order and the first that applies gives the logged reason; a null
  // pointer means the ad may go ahead.
  const char* skipped = !child_safe::betweenScreens(_placeholder) ? "not a placement between screens"
                        : !Pacing::allows(world(), now) ? "too soon: not in the first two minutes, nor within three of another"
                        : coveredByGate_       ? "the parental gate is up"
                                               : nullptr;
  if (skipped) {
    log().debug("interstitial skipped at " + std::string(sdk::name(_placeholder)) + " (children's build): " + skipped);
    return;
  }
  // No interstitial over a banner: the banner goes first (the screen is being left anyway).
  if (_currentBanner != CurrentBanner::Nothing) {
    log().debug("banner taken down before the interstitial (children's build)");
    HideBanner();
    HideBigBanner();
  }
  // Only a show reported as successful is recorded, so a failed attempt does not hold back the
  // next one.
  if (TarvoAdsManager::ShowInterstitialAd(world(), _placeholder)) Pacing::shown(world(), now);
}

void AdsWrapper::ShowRewardedAd() {
  // The children's build shows a rewarded ad only when a grown-up opened it.
  GateGuard::guard(world(), "rewarded ad", [self = eng::Ref(object())] {
    if (AdsWrapper* w = wrapperOn(self)) w->showRewardedNow();
  });
}

void AdsWrapper::showRewardedNow() {
  // Both sources are asked: asking the primary network also makes it load when it has nothing.
  AdNetManager* primary = AdNetManager::sharedManager(world());
  const bool primaryHas = primary && primary->isRewardedAdAvailable();
  sdk::Mediation* mediation = Services::of(world()).mediation;
  const bool mediationHas = mediation && mediation->isRewardedVideoAvailable(sdk::Placeholder::Default);
  // One source with an ad is enough to go on, and a missing source counts as having none.
  if (!primaryHas && !mediationHas) {
    setStatus("Show rewarded video not available popup");
    return;
  }
  eng::Ref self(object());
  TarvoAdsManager::ShowRewardedAd(world(), [self] {
    if (AdsWrapper* w = wrapperOn(self)) w->RewardedAdSuccessCalled();
  });
}

void AdsWrapper::RewardedAdSuccessCalled() {
  log().debug("RewardedAdSuccessCalled");
  setStatus("Implement your reward here OR call from here");
}

// AdNetManager calls this when a rewarded ad is not ready, fails to load or fails to show.
void AdsWrapper::RewardedAdNotAvailable() { log().debug("rewarded ad not available, show UI accordingly"); }

}  // namespace game
