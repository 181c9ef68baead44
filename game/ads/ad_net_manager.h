#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/state/session_state.h"
#include "sdk/ads/mobile_ads.h"

namespace game {

// One banner format of the primary network: the banner and the large banner are two of these, alike but
// for their list of identifiers and the words of their log lines.
struct BannerSlot {
  struct Words {
    const char* name;        // "Banner", "LargeBanner": in the handlers' lines and the not-initialised ones
    const char* call;        // the service call a load is ("banner load"), for the line of one that threw
    const char* request;     // the debug line of each request
    const char* showFailed;  // the line of a show that threw, before the exception's text
  };
  BannerSlot(const Words& w, const std::vector<std::string>& list, sdk::AdSize firstSize)
      : words(w), ids(list), size(firstSize) {}

  const Words& words;
  const std::vector<std::string>& ids;  // the scene's identifiers, in the order they are tried
  // The current view (owned). A hidden banner's view stays here, destroyed, until the next load replaces it.
  std::unique_ptr<sdk::BannerView> view;
  int index = 0;         // position, in ids, of the identifier of the request in flight
  bool loading = false;  // a load is in flight (from its fresh load until it succeeds or the list runs out)
  // Size and position of the last request, reused while the list is walked.
  sdk::AdSize size;
  sdk::AdPosition position = sdk::AdPosition::Top;
};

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

  // The current full-screen ad of each format (owned).
  std::unique_ptr<sdk::InterstitialAd> interstitial;
  std::unique_ptr<sdk::RewardedAd> rewardedAd;

  // The two banner formats, each with its view, list position, loading flag, size and position.
  static constexpr BannerSlot::Words kBannerWords{
      "Banner", "banner load", "<color=red>===================Banner Request==================</color>",
      "BannerShow! "};
  static constexpr BannerSlot::Words kLargeBannerWords{
      "LargeBanner", "large banner load",
      "<color=red>===================Large Rectangele Banner Request==================</color>", "LargebannerShow! "};
  BannerSlot banner{kBannerWords, bannerID, sdk::AdSize::Banner};
  BannerSlot largeBanner{kLargeBannerWords, BigBannerID, sdk::AdSize::MediumRectangle};
  // The slots' state under the names the game has always used for it.
  std::unique_ptr<sdk::BannerView>& bannerView = banner.view;
  std::unique_ptr<sdk::BannerView>& largeBannerView = largeBanner.view;

  bool consent = false;        // personalised ads allowed; given at initialisation
  bool isInitialized = false;  // the network reported its initialisation complete
  bool isRewarded = false;     // a reward was earned and not yet handed over

  // Position, in the format's list, of the identifier of the request in flight.
  int interIndex = 0;
  int rewardedIndex = 0;
  int& bannerIndex = banner.index;
  int& BigBannerIndex = largeBanner.index;

  // A load of that format is in flight (from its fresh load until it succeeds or the list runs out).
  bool isInterLoading = false;
  bool isRewardedLoading = false;
  bool& isBannerLoading = banner.loading;
  bool& isBigBannerLoading = largeBanner.loading;

  // Size and position of the last request of each banner format, reused while its list is walked.
  sdk::AdSize& bannerAdSize = banner.size;
  sdk::AdPosition& bannerAdPosition = banner.position;
  sdk::AdSize& largeBannerAdSize = largeBanner.size;
  sdk::AdPosition& largeBannerAdPosition = largeBanner.position;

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
  void Lateee();

  // A banner format's show and hide, and its fresh and fall-through loads (the one pair of loads both
  // banner formats share).
  void ShowBannerAd(BannerSlot& slot, sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  void HideBannerAd(BannerSlot& slot);
  void LoadBannerAd(BannerSlot& slot, sdk::AdSize adSize, sdk::AdPosition bannerPosition);
  void LoadBannerAd(BannerSlot& slot, int index, sdk::AdSize adSize, sdk::AdPosition bannerPosition);

  // What the fresh and the fall-through load of a format share: tear down, create, handlers, request.
  void startInterstitial(int index, bool fresh);
  void startBanner(BannerSlot& slot, int index, bool fresh);
  void startRewarded(int index, bool fresh);
  sdk::AdRequest request() const;

  void HandleOnInterstitialAdLoaded();
  void HandleOnInterstitialAdFailedToLoad(const sdk::AdError& error);
  void HandleOnInterstitialAdOpened();
  void HandleOnInterstitialAdClosed();
  void HandleOnBannerAdLoaded(BannerSlot& slot);
  void HandleOnBannerAdFailedToLoad(BannerSlot& slot, const sdk::AdError& error);
  void HandleOnBannerAdOpened(const BannerSlot& slot);
  void HandleOnBannerAdClosed(const BannerSlot& slot);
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
