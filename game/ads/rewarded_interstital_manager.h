#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/ads/mobile_ads.h"

namespace game {

// Keeps one rewarded interstitial of the primary network loaded and shows it on request (a button).
// The game gives no reward for it; the reward only shows on the status line. Lives across scene loads;
// a later duplicate removes itself. The children's build offers it on no screen, so it keeps none
// loaded: a grown-up's request (through the parental gate) starts a load, and the next request shows it.
// Deviation: its requests carry the stored consent's "npa" like every other ad request, where the ad
// was first requested with no extras (a personalised request whatever the player had answered).
class RewardedInterstitalManager : public eng::Component {
  DG_COMPONENT(RewardedInterstitalManager)
 public:
  // Set in the scene.
  bool TestAds = false;  // use the network's published test unit instead of the list
  std::string TestAdUnit;  // that test unit (data: the game does not know the network's identifiers)
  std::vector<std::string> RewardedInterstitialID;
  eng::Ref _txtStatus;  // optional status line (an object with a text label)

  std::unique_ptr<sdk::RewardedInterstitialAd> _ad;  // the loaded ad
  bool isShowingAd = false;
  int RewardedIndex = 0;  // the identifier the next load uses; never reset

  static RewardedInterstitalManager* Instance() { return instance; }
  static void resetClassState() { instance = nullptr; }

  void onEnable() override;
  void start() override;
  void onDestroy() override;

  void LoadRewardedInterstitial();
  void CheckIFAdISAVAILABLE();
  void ShowRewardedInterstitialAd();
  void Lateee();

 private:
  void showNow();
  void setStatus(const std::string& text);

  static inline RewardedInterstitalManager* instance = nullptr;

  // The ad on screen when the load started by its show delivered a newer one: kept until it reports
  // its dismissal.
  std::unique_ptr<sdk::RewardedInterstitialAd> shownAd_;
  bool adShown_ = false;  // show() was called on `_ad`
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
