#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/ads/ad_types.h"
#include "sdk/mediation/mediation.h"

namespace game {

// The game-facing side of the ads: starts the ad stack with the stored consent, remembers which banner
// it put on screen so that an app-open ad can take it down and put it back, spaces banner hides and
// shows with short real-time waits (they go on while the game is paused), and runs the rewarded-ad
// request with its "not available" answer. Lives across scene loads; a later duplicate removes itself.
//
// The children's build (game/ads/audience.h) changes four things here: consent is never given, banners
// show on the main menu only (and are taken down when the game leaves it), interstitials show only at
// the placements between screens and spaced out (child_safe::InterstitialPacing), and a rewarded ad
// waits for a grown-up's answer at the parental gate. There, too, a banner on screen is taken down before
// an interstitial shows, and no interstitial shows while the parental gate is up.
//
// While the parental gate is up (either build), no banner is on screen over it: the gate takes the banner
// down and puts it back when it closes; a banner asked for meanwhile comes when the gate has gone.
class AdsWrapper : public eng::Component {
  DG_COMPONENT(AdsWrapper)
 public:
  enum class CurrentBanner { Nothing = 0, Smart = 1, Big = 2 };

  // The settings key of the consent answer (1 = personalised ads allowed).
  static constexpr const char* ConsentValue = "setConsent";

  // Set in the scene.
  eng::Ref _txtStatus;                 // optional status line (an object with a text label)
  bool RespawnPreviousBanner = false;  // ShowPreviousCurrentBanner puts the banner back

  CurrentBanner _currentBanner = CurrentBanner::Nothing;   // what this wrapper last put on screen
  CurrentBanner _previousBanner = CurrentBanner::Nothing;  // what was on screen at the last HideCurrentBanner
  sdk::AdSize _prevoisAdSize = sdk::AdSize::Banner;
  sdk::AdPosition _prevoisAdPos = sdk::AdPosition::Top;

  static AdsWrapper* Instance() { return instance; }
  static void resetClassState();

  void start() override;
  void update() override;
  void onDestroy() override;

  void HideBanner();
  void HideBigBanner();
  void HideAllBanner();
  void ShowBanner(sdk::AdSize _adSize, sdk::AdPosition _adpos);
  void ShowBigBanner(sdk::AdSize _adSize, sdk::AdPosition _adpos);
  void ShowInterstitial(sdk::Placeholder _placeholder);
  void ShowRewardedAd();
  void RewardedAdSuccessCalled();
  void RewardedAdNotAvailable();
  void HideCurrentBanner();
  void ShowPreviousCurrentBanner();
  // The parental gate opened (true) or closed (false) over the screen.
  void coverForGate(bool covered);
  bool coveredByGate() const { return coveredByGate_; }

  // For test buttons.
  void TestingBannerButton();
  void TestingBigBannerButton();
  void ThoraAlagSeCallKAro();

  // Waits waitTime real seconds, then runs _action.
  eng::Routine WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> _action);

 private:
  void setStatus(const std::string& text);
  void showRewardedNow();
  // False in the children's build away from the main menu.
  bool bannerAllowedHere() const;
  void later(float waitTime, std::function<void()> action);

  static inline AdsWrapper* instance = nullptr;
  bool coveredByGate_ = false;
  CurrentBanner underGate_ = CurrentBanner::Nothing;  // the banner to bring back when the gate goes
};

}  // namespace game
