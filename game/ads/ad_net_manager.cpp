/*
 * Drives the primary ad network for one interstitial, one rewarded ad and two banner formats, and
 * turns the network's events into a few state flags. Loads and shows are refused until the
 * completion callback of initializeAds has set isInitialized. A fresh load starts at the first
 * identifier of a list; each failure handler then moves to the next through the overload that
 * takes an index, until one loads or the list ends. Full-screen ads also switch the app-open
 * permission off when they open and on again by a delayed call. An earned reward is only flagged
 * by its handler; update pays it out.
 */
#include "game/ads/ad_net_manager.h"

#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/ads/ad_log.h"
#include "game/ads/audience.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/services/services.h"

namespace game {

namespace {

constexpr float kFlagDelay = 3.0f;  // game seconds from the end of a full-screen ad to Lateee

// Takes this component's handlers off an ad object (they are the only ones it has) and destroys it.
void retire(sdk::InterstitialAd& ad) {
  // Handlers go before destroy, so that an event raised during the destruction finds none of this
  // component's code to run.
  ad.loaded.clear();
  ad.failedToLoad.clear();
  ad.opening.clear();
  ad.closed.clear();
  ad.destroy();
}
void retire(sdk::BannerView& ad) {
  ad.loaded.clear();
  ad.failedToLoad.clear();
  ad.opening.clear();
  ad.closed.clear();
  ad.destroy();
}
void retire(sdk::RewardedAd& ad) {
  ad.loaded.clear();
  ad.failedToLoad.clear();
  ad.opening.clear();
  ad.failedToShow.clear();
  ad.earnedReward.clear();
  ad.closed.clear();
  ad.destroy();
}

// The sign is tested first because a negative index cast to size_t becomes a huge number. An empty
// list has no entry for index 0 either, so a format without identifiers makes no request.
bool hasEntry(const std::vector<std::string>& ids, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < ids.size();
}

// True when the entry after `index` exists (the fall-through can go on).
bool hasNext(const std::vector<std::string>& ids, int index) {
  // With three identifiers, index 1 gives 2 < 3 and the walk goes on; index 2 gives 3 < 3 and it
  // ends. Adding to the index avoids size() - 1, which would wrap around on an empty list.
  return static_cast<std::size_t>(index) + 1 < ids.size();
}

// A world without a device (the scratch worlds that check the scenes) has no screen to keep on.
void keepScreenOn(eng::World& w) {
  if (w.hasPlatform()) w.platform().keepScreenOn(true);
}

// With no registered wrapper the message is dropped.
void tellRewardedNotAvailable(eng::World& world) {
  if (AdsWrapper* w = AdsWrapper::Instance(world)) w->RewardedAdNotAvailable();
}

}  // namespace

// Built on the first call and shared from then on. "Lateee" is declared here under the same name
// that the handlers pass to invoke, so the two spellings must change together.
const eng::ComponentInfo& AdNetManager::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<AdNetManager>("AdNetManager")
                                             .field("interID", &AdNetManager::interID)
                                             .field("bannerID", &AdNetManager::bannerID)
                                             .field("BigBannerID", &AdNetManager::BigBannerID)
                                             .field("rewardedID", &AdNetManager::rewardedID)
                                             .call("Lateee", &AdNetManager::Lateee)
                                             .keepsAlive()
                                             .build();
  return info;
}

AdNetManager* AdNetManager::sharedManager(eng::World& w) {
  // The slot may be filled here before the manager's own awake has run, for a caller that needs it
  // early; awake recognises that case and does nothing more.
  SingleInstance<AdNetManager>& slot = of(w).adManager;
  if (slot) return slot.get();
  AdNetManager* first = w.findComponent<AdNetManager>();
  if (!first) return nullptr;
  slot.claim(*first);
  keepScreenOn(w);
  return first;
}

void AdNetManager::log(const std::string& msg) const { ads_detail::adDebug(world(), TAG + msg); }

void AdNetManager::awake() {
  SingleInstance<AdNetManager>& slot = of(world()).adManager;
  if (slot.get() == this) return;  // already found by sharedManager
  // A refused claim leaves this manager unregistered, and it then does not touch the screen
  // setting.
  if (!slot.claim(*this)) return;
  keepScreenOn(world());
}

void AdNetManager::onDestroy() { of(world()).adManager.release(*this); }

// ---- initialisation ----

void AdNetManager::initializeAds(bool userConsent, std::function<void()> callBack) {
  log("InitializationCalling");
  // Stored before the network is started, because the first loads are made from the completion
  // callback and read it through request().
  consent = userConsent;
  sdk::MobileAds* ads = Services::of(world()).ads;
  // Without an ad service callBack is not run and isInitialized stays false, so later loads and
  // shows return early.
  if (!ads) return;
  // The completion may arrive after this component is gone. The weak pointer travels beside the
  // raw this and is tested before this is touched; it does not keep the component alive.
  std::weak_ptr<char> alive = alive_;
  ads->initialize([this, alive, callBack = std::move(callBack)](const sdk::InitStatus&) {
    if (alive.expired()) return;
    // Comes before callBack, which therefore finds isInitialized set and the first loads already
    // asked for.
    OnInitSuccess();
    if (callBack) callBack();
  });
}

void AdNetManager::OnInitSuccess() {
  log("Initialization Successful");
  // Must be set before the loads below, which return at once without it.
  isInitialized = true;
  LoadInterstitialAd();
  // The children's build offers no rewarded ad on any screen: none is asked for until one is shown.
  if (!BuildAudience::children(world())) LoadRewardedAd();  // a load that throws is caught inside
}

// Built anew for each load, from the consent given to initializeAds.
sdk::AdRequest AdNetManager::request() const { return adRequest(world(), consent); }

void AdNetManager::Lateee() { AppOpenAdManager::of(world())._bShowOpenAppNow = true; }

// ---- interstitial ----

void AdNetManager::LoadInterstitialAd() {
  if (!isInitialized) {
    log("InterstitialLoad! AdNet is Not Initialized yet.");
    return;
  }
  // A walk through the list is under way. A second fresh load would retire its ad and start over
  // at index 0, so repeated availability checks end here.
  if (isInterLoading) return;
  startInterstitial(0, true);
}

// The fall-through step, called by the failure handler. It does not test isInterLoading: that flag
// belongs to the whole walk and would block every step after the first.
void AdNetManager::LoadInterstitialAd(int index) {
  if (!isInitialized) {
    log("InterstitialLoad! AdNet is Not Initialized yet.");
    return;
  }
  startInterstitial(index, false);
}

// fresh marks the start of a walk: the position goes back to 0 and the loading flag is raised. A
// fall-through step leaves both as the failure handler has them.
void AdNetManager::startInterstitial(int index, bool fresh) {
  if (interstitial) retire(*interstitial);
  if (fresh) interIndex = 0;
  sdk::MobileAds* ads = Services::of(world()).ads;
  if (!hasEntry(interID, index) || !ads) return;
  try {
    interstitial = ads->createInterstitial(interID[static_cast<std::size_t>(index)]);
    // Handlers are attached before load, so that no answer can come before there is someone to
    // hear it.
    interstitial->loaded.add([this] { HandleOnInterstitialAdLoaded(); });
    interstitial->failedToLoad.add([this](const sdk::AdError& e) { HandleOnInterstitialAdFailedToLoad(e); });
    interstitial->opening.add([this] { HandleOnInterstitialAdOpened(); });
    interstitial->closed.add([this] { HandleOnInterstitialAdClosed(); });
    interstitial->load(request());
    if (fresh) isInterLoading = true;
  } catch (const std::exception& e) {
    // A throw ends the walk even when identifiers remain. The empty pointer and the lowered flag
    // let the next availability check start again from index 0.
    log(std::string("InterstitialAd Load Failed with errorr: ") + e.what());
    if (interstitial) retire(*interstitial);
    interstitial.reset();
    isInterLoading = false;
  }
}

bool AdNetManager::isInterstitialAdAvailable() {
  if (!isInitialized) {
    log("isInterstitialAvailable! AdNet is Not Initialized yet.");
    return false;
  }
  if (interstitial && interstitial->isLoaded()) return true;
  LoadInterstitialAd();
  return false;
}

void AdNetManager::ShowInterstitialAd() {
  if (!isInitialized) {
    log("InterstitialShow! AdNet is Not Initialized yet.");
    return;
  }
  try {
    // The check ensures a non-null, loaded ad before show. When it fails, this show is dropped,
    // not postponed: the load the check may have started serves a later call.
    if (isInterstitialAdAvailable()) interstitial->show();
  } catch (const std::exception& e) {
    log(std::string("InterstitialShow Failed! ") + e.what());
  }
}

void AdNetManager::HandleOnInterstitialAdLoaded() {
  log("HandleInterstitialAdLoaded event received");
  isInterLoading = false;
}

void AdNetManager::HandleOnInterstitialAdFailedToLoad(const sdk::AdError& error) {
  const std::string message = error.message;  // the fall-through destroys the ad that sent it
  // With three identifiers a fresh load tries index 0 and failures move it to 1 and then 2. A
  // failure at 2 lowers the flag; no retry is scheduled, and the next request starts over at 0.
  if (hasNext(interID, interIndex)) {
    ++interIndex;
    LoadInterstitialAd(interIndex);
  } else {
    isInterLoading = false;
  }
  log("HandleFailedToReceiveInterstitialAd event received with message: " + message);
}

void AdNetManager::HandleOnInterstitialAdOpened() {
  log("HandleInterstitialAdOpened event received");
  AppOpenAdManager::of(world())._bShowOpenAppNow = false;
}

void AdNetManager::HandleOnInterstitialAdClosed() {
  log("HandleInterstitialAdClosed event received");
  // The next interstitial is asked for as soon as this one closes, without waiting for the delayed
  // return of the app-open permission.
  LoadInterstitialAd();
  invoke("Lateee", kFlagDelay);
}

// ---- banners ----

void AdNetManager::ShowBannerAd(sdk::AdSize adSize, sdk::AdPosition bannerPosition) {
  ShowBannerAd(banner, adSize, bannerPosition);
}
void AdNetManager::ShowLargeBannerAd(sdk::AdSize adSize, sdk::AdPosition bannerPosition) {
  ShowBannerAd(largeBanner, adSize, bannerPosition);
}
void AdNetManager::HideBannerAd() { HideBannerAd(banner); }
void AdNetManager::HideLargeBannerAd() { HideBannerAd(largeBanner); }

void AdNetManager::HideAllBannerAds() {
  HideBannerAd();
  HideLargeBannerAd();
}

// A show is a new request even when a view of this slot is up: the old view is retired, not
// reused, unless a load is still in flight.
void AdNetManager::ShowBannerAd(BannerSlot& slot, sdk::AdSize adSize, sdk::AdPosition bannerPosition) {
  if (!isInitialized) {
    log(std::string(slot.words.name) + "Show! AdNet is Not Initialized yet.");
    return;
  }
  LoadBannerAd(slot, adSize, bannerPosition);
}

void AdNetManager::LoadBannerAd(BannerSlot& slot, sdk::AdSize adSize, sdk::AdPosition bannerPosition) {
  if (!isInitialized) {
    log(std::string(slot.words.name) + "Load! AdNet is Not Initialized yet.");
    return;
  }
  // A request made during a load is dropped together with its size and position. HideBannerAd
  // lowers the flag, so a hide followed by a show does get through with the new values.
  if (slot.loading) return;
  if (slot.view) retire(*slot.view);
  slot.index = 0;
  slot.size = adSize;
  slot.position = bannerPosition;
  startBanner(slot, 0, true);
}

// The fall-through step of a banner. Unlike the fresh load it leaves slot.index alone, since the
// failure handler has just advanced it.
void AdNetManager::LoadBannerAd(BannerSlot& slot, int index, sdk::AdSize adSize, sdk::AdPosition bannerPosition) {
  if (!isInitialized) {
    log(std::string(slot.words.name) + "Load! AdNet is Not Initialized yet.");
    return;
  }
  if (slot.view) retire(*slot.view);
  slot.size = adSize;
  slot.position = bannerPosition;
  startBanner(slot, index, false);
}

void AdNetManager::startBanner(BannerSlot& slot, int index, bool fresh) {
  sdk::MobileAds* ads = Services::of(world()).ads;
  if (!hasEntry(slot.ids, index) || !ads) return;
  // The handlers keep a pointer to the slot, which is one of this component's two banner members,
  // so one set of handlers serves both formats.
  BannerSlot* s = &slot;
  const bool called = ads_detail::serviceCall(world(), slot.words.call, [&] {
    slot.view = ads->createBanner(slot.ids[static_cast<std::size_t>(index)], slot.size, slot.position);
    slot.view->loaded.add([this, s] { HandleOnBannerAdLoaded(*s); });
    slot.view->failedToLoad.add([this, s](const sdk::AdError& e) { HandleOnBannerAdFailedToLoad(*s, e); });
    slot.view->opening.add([this, s] { HandleOnBannerAdOpened(*s); });
    slot.view->closed.add([this, s] { HandleOnBannerAdClosed(*s); });
    slot.view->load(request());
  });
  if (!called) {  // as a load that failed at the end of the list: no banner, nothing loading
    if (slot.view) retire(*slot.view);
    slot.view.reset();
    slot.loading = false;
    return;
  }
  if (fresh) slot.loading = true;
  // The qualifier is needed: log(msg) of this class hides the base's log(). Lines written this way
  // carry no TAG.
  Component::log().debug(slot.words.request);
  try {
    // Called right after the request, without waiting for the loaded event. A throw here is only
    // logged: the view and its loading flag stay, because the request itself went through.
    slot.view->show();
  } catch (const std::exception& e) {
    log(std::string(slot.words.showFailed) + e.what());
  }
}

void AdNetManager::HideBannerAd(BannerSlot& slot) {
  if (!isInitialized) return;
  if (slot.view) retire(*slot.view);
  // A load cut short by the hide never reports back; without this the format would refuse every
  // later show for the rest of the run.
  slot.loading = false;
}

void AdNetManager::HandleOnBannerAdLoaded(BannerSlot& slot) {
  log(std::string("Handle") + slot.words.name + "AdLoaded event received");
  slot.loading = false;
}

void AdNetManager::HandleOnBannerAdFailedToLoad(BannerSlot& slot, const sdk::AdError& error) {
  const std::string message = error.message;  // the fall-through destroys the view that sent it
  // Passing the slot's stored size and position keeps the replacement where the first request
  // wanted it. A hide ends the walk early, since it removes this handler from the view.
  if (hasNext(slot.ids, slot.index)) {
    ++slot.index;
    LoadBannerAd(slot, slot.index, slot.size, slot.position);
  } else {
    slot.loading = false;
  }
  log(std::string("HandleFailedToReceive") + slot.words.name + "Ad event received with message: " + message);
}

void AdNetManager::HandleOnBannerAdOpened(const BannerSlot& slot) {
  log(std::string("Handle") + slot.words.name + "AdOpened event received");
}
void AdNetManager::HandleOnBannerAdClosed(const BannerSlot& slot) {
  log(std::string("Handle") + slot.words.name + "AdClosed event received");
}

// ---- rewarded ----

void AdNetManager::LoadRewardedAd() {
  if (!isInitialized) {
    log("RewardedLoad! AdNet is Not Initialized yet.");
    return;
  }
  // The same guard as for the interstitial: checks made during a walk must not restart it.
  if (isRewardedLoading) return;
  startRewarded(0, true);
}

void AdNetManager::LoadRewardedAd(int index) {
  if (!isInitialized) {
    log("RewardedLoad! AdNet is Not Initialized yet.");
    return;
  }
  startRewarded(index, false);
}

void AdNetManager::startRewarded(int index, bool fresh) {
  if (rewardedAd) retire(*rewardedAd);
  if (fresh) rewardedIndex = 0;
  sdk::MobileAds* ads = Services::of(world()).ads;
  if (!hasEntry(rewardedID, index) || !ads) return;
  const bool called = ads_detail::serviceCall(world(), "rewarded load", [&] {
    rewardedAd = ads->createRewarded(rewardedID[static_cast<std::size_t>(index)]);
    rewardedAd->loaded.add([this] { HandleRewardedAdLoaded(); });
    rewardedAd->failedToLoad.add([this](const sdk::AdError& e) { HandleRewardedAdFailedToLoad(e); });
    rewardedAd->opening.add([this] { HandleRewardedAdOpening(); });
    rewardedAd->failedToShow.add([this](const sdk::AdError& e) { HandleRewardedAdFailedToShow(e); });
    rewardedAd->earnedReward.add([this](const sdk::Reward& r) { HandleUserEarnedReward(r); });
    rewardedAd->closed.add([this] { HandleRewardedAdClosed(); });
    rewardedAd->load(request());
  });
  if (!called) {
    if (rewardedAd) retire(*rewardedAd);
    rewardedAd.reset();
    isRewardedLoading = false;
    return;
  }
  // Raised by the fresh load and kept through the fall-through steps; a loaded event, the failure
  // of the last identifier or a throw lowers it.
  if (fresh) isRewardedLoading = true;
}

bool AdNetManager::isRewardedAdAvailable() {
  if (!isInitialized) {
    log("RewaredAvailable! AdNet is Not Initialized yet.");
    return false;
  }
  if (rewardedAd && rewardedAd->isLoaded()) return true;
  LoadRewardedAd();
  return false;
}

bool AdNetManager::ShowRewardedAd(std::function<void()> callBack) {
  // Cleared first, so that a flag left from an earlier show cannot trigger the callback of this
  // one.
  isRewarded = false;
  if (!isInitialized) {
    log("RewardedShow! AdNet is Not Initialized yet.");
    return false;
  }
  try {
    if (!isRewardedAdAvailable()) {
      tellRewardedNotAvailable(world());
      return false;
    }
    // Stored only once an ad is known to be loaded, so a refused show does not replace the earlier
    // callback, and before show, so that it is in place whenever the reward arrives.
    RewardHandle = std::move(callBack);
    rewardedAd->show();
    return true;
  } catch (const std::exception& e) {
    log(std::string("RewardedVideoShow! ") + e.what());
  }
  return false;
}

void AdNetManager::HandleRewardedAdLoaded() {
  log("HandleRewardedAdLoaded event received");
  Component::log().debug("HandleRewardedAdLoaded");
  isRewardedLoading = false;
}

void AdNetManager::HandleRewardedAdFailedToLoad(const sdk::AdError& error) {
  // Copied first, because loading the next identifier retires and replaces the ad that sent this
  // error.
  const std::string message = error.message;
  if (hasNext(rewardedID, rewardedIndex)) {
    ++rewardedIndex;
    LoadRewardedAd(rewardedIndex);
  } else {
    isRewardedLoading = false;
  }
  log("HandleRewardedAdFailedToLoad event received with message: " + message);
  Component::log().debug("rewarded ad failed");
  tellRewardedNotAvailable(world());
  invoke("Lateee", kFlagDelay);
}

void AdNetManager::HandleRewardedAdOpening() {
  log("HandleRewardedAdOpening event received");
  Component::log().debug("HandleRewardedAdOpening");
  AppOpenAdManager::of(world())._bShowOpenAppNow = false;
}

void AdNetManager::HandleRewardedAdFailedToShow(const sdk::AdError& error) {
  log("HandleRewardedAdFailedToShow event received with message: " + error.message);
  Component::log().debug("HandleRewardedAdFailedToShow");
  tellRewardedNotAvailable(world());
  invoke("Lateee", kFlagDelay);
}

void AdNetManager::HandleRewardedAdClosed() {
  log("HandleRewardedAdClosed event received");
  // No new ad is asked for here, unlike after an interstitial. That is left to update once a
  // reward is paid, or to an availability check that finds nothing loaded.
  invoke("Lateee", kFlagDelay);
}

void AdNetManager::HandleUserEarnedReward(const sdk::Reward&) {
  log("HandleRewardedAdRewarded event received");
  // Only a flag is set, so no game code runs inside the network's callback.
  isRewarded = true;
}

// The reward reaches the game here, inside the frame loop, once per earned reward.
void AdNetManager::update() {
  if (!isRewarded) return;
  log("Giving Reward");
  // Lowered before the callback runs, so that one that throws is not run again on the next update.
  isRewarded = false;
  if (RewardHandle) RewardHandle();
  if (!BuildAudience::children(world())) LoadRewardedAd();  // the next one is asked for when a grown-up opens one
}

}  // namespace game
