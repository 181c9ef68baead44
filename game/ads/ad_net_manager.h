#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/state/session_state.h"
#include "sdk/ads/mobile_ads.h"

namespace game {

// The game's client of the primary ad network. It owns one interstitial, one banner, one large banner
// and one rewarded ad at a time, loads each from its ordered list of ad unit identifiers (a failed load
// moves straight on to the next identifier, once through the list), asks for non-personalised ads unless
// the player consented, and hands an earned reward to the game in its per-frame update.
//
// The ad facade (TarvoAdsManager) decides when ads appear; this class only does what it is told.
// Its full-screen ads clear the app-open permission flag when they open and set it again 3 s of game
// time after they end (Lateee), so that coming back from one does not bring up an app-open ad.
class AdNetManager : public eng::Component {
  DG_COMPONENT(AdNetManager)
 public:
  static constexpr const char* TAG = "Tarvo Plugin:: AdNetManager:: ";

  // The session's record: its single live instance, adManager.
  static SessionState::AdNet& of(eng::World& w) { return SessionState::of(w).adNet; }
  static AdNetManager* Instance(eng::World& w) { return of(w).adManager.get(); }

  // The callback of the rewarded show in progress; runs when the reward is handed over.
  std::function<void()> RewardHandle;

  // Set in the scene: ad unit identifiers per format, in the order they are tried.
  std::vector<std::string> interID;
  std::vector<std::string> bannerID;
  std::vector<std::string> BigBannerID;
  std::vector<std::string> rewardedID;

  // The current ad of each format (owned). A hidden banner's view stays here, destroyed, until the next
  // load of its format replaces it.
  std::unique_ptr<sdk::InterstitialAd> interstitial;
  std::unique_ptr<sdk::BannerView> bannerView;
  std::unique_ptr<sdk::BannerView> largeBannerView;
  std::unique_ptr<sdk::RewardedAd> rewardedAd;

  bool consent = false;        // personalised ads allowed; given at initialisation
  bool isInitialized = false;  // the network reported its initialisation complete
  bool isRewarded = false;     // a reward was earned and not yet handed over

  // Position, in the format's list, of the identifier of the request in flight.
  int interIndex = 0;
  int rewardedIndex = 0;
  int bannerIndex = 0;
  int BigBannerIndex = 0;

  // A load of that format is in flight (from its fresh load until it succeeds or the list runs out).
  bool isInterLoading = false;
  bool isRewardedLoading = false;
  bool isBannerLoading = false;
  bool isBigBannerLoading = false;

  // Size and position of the last request of each banner format, reused while its list is walked.
  sdk::AdSize bannerAdSize = sdk::AdSize::Banner;
  sdk::AdPosition bannerAdPosition = sdk::AdPosition::Top;
  sdk::AdSize largeBannerAdSize = sdk::AdSize::MediumRectangle;
  sdk::AdPosition largeBannerAdPosition = sdk::AdPosition::Top;

  // The registered instance; when none is registered yet, the first AdNetManager of the world (in
  // hierarchy order, shown or not) becomes it. Null when there is none at all.
  static AdNetManager* sharedManager(eng::World& w);
  // One debug line, prefixed with TAG.
  void log(const std::string& msg) const;

  bool IsInitialized() const { return isInitialized; }
  void initializeAds(bool userConsent, std::function<void()> callBack);

  void ShowInterstitialAd();
  // True when an interstitial is loaded; otherwise starts a fresh load and returns false.
  bool isInterstitialAdAvailable();

  void ShowBannerAd(sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  void ShowLargeBannerAd(sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  void HideBannerAd();
  void HideLargeBannerAd();
  void HideAllBannerAds();

  void LoadRewardedAd();
  void LoadRewardedAd(int index);
  // True when the show call went through (false: not available, or it threw).
  bool ShowRewardedAd(std::function<void()> callBack);
  // True when a rewarded ad is loaded; otherwise starts a fresh load and returns false.
  bool isRewardedAdAvailable();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void OnInitSuccess();
  void LoadInterstitialAd();
  void LoadInterstitialAd(int index);
  void LoadBannerAd(sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  void LoadBannerAd(int index, sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  void LoadLargeBannerAd(sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  void LoadLargeBannerAd(int index, sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  void Lateee();

  // What the fresh and the fall-through load of a format share: tear down, create, handlers, request.
  void startInterstitial(int index, bool fresh);
  void startBanner(int index, bool fresh);
  void startLargeBanner(int index, bool fresh);
  void startRewarded(int index, bool fresh);
  sdk::AdRequest request() const;

  void HandleOnInterstitialAdLoaded();
  void HandleOnInterstitialAdFailedToLoad(const sdk::AdError& error);
  void HandleOnInterstitialAdOpened();
  void HandleOnInterstitialAdClosed();
  void HandleOnBannerAdLoaded();
  void HandleOnBannerAdFailedToLoad(const sdk::AdError& error);
  void HandleOnBannerAdOpened();
  void HandleOnBannerAdClosed();
  void HandleOnLargeBannerAdLoaded();
  void HandleOnLargeBannerAdFailedToLoad(const sdk::AdError& error);
  void HandleOnLargeBannerAdOpened();
  void HandleOnLargeBannerAdClosed();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const sdk::AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const sdk::AdError& error);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const sdk::Reward& reward);

  // Expires with the component: completions the network delivers later check it.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
