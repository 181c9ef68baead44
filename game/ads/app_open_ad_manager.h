#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "sdk/ads/event.h"
#include "sdk/ads/mobile_ads.h"

namespace sdk {
class Mediation;
}

namespace game {

// Shows an app-open ad of the primary network when the first one of the run has loaded, and whenever the
// player comes back to the game from the background while the app-open permission flag allows it.
// Loads go through the ordered identifier list once; the index is never reset, so once the list has been
// walked every later load uses the last identifier. Lives across scene loads; a later duplicate removes
// itself. The children's build loads and shows no app-open ad at all, neither at launch nor on a return
// to the game: app-open ads are not allowed in apps made for children.
//
// Deviations: a request carries "npa" = "0" only when the player said yes to personalised ads (the
// stored consent answer; the key "ConsentValue" that nothing writes is not read), so no request goes
// against the answer; and no load starts while one is in flight or a loaded ad waits, so returns from
// the background do not pile up loads.
class AppOpenAdManager : public eng::Component {
  DG_COMPONENT(AppOpenAdManager)
 public:
  // The app-open permission flag: the next return from the background may show an app-open ad. Every
  // full-screen ad clears it when it opens and sets it again 3 s of game time after it ends.
  static inline bool _bShowOpenAppNow = false;

  // Set in the scene.
  std::vector<std::string> AppOpenID;
  bool TestAds = false;       // use the network's published test unit instead of the list
  std::string TestAdUnit;  // that test unit (data: the game does not know the network's identifiers)
  bool firstRunOnly = true;   // show the first ad that loads in this run at once

  std::unique_ptr<sdk::AppOpenAd> ad;  // the loaded ad; an ad is available exactly when this is set
  bool isShowingAd = false;
  int appOpenIndex = 0;  // the identifier the next load uses

  static AppOpenAdManager* Instance() { return instance; }
  static void resetClassState();

  void onEnable() override;
  void start() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  void LoadAd();
  void ShowAdIfAvailable();
  void ShowAppOpen();  // for a button: the return-to-game steps, when the flag allows
  void Abc();          // the mediation service closed one of its ads
  void Lateee();

 private:
  void Debugger(const std::string& msg);
  void returnToGame();
  void dropAd(const sdk::AppOpenAd* which);

  static inline AppOpenAdManager* instance = nullptr;

  // The ad on screen when a newer load replaced `ad`: kept until it reports its end, so that its
  // dismissal still arrives.
  std::unique_ptr<sdk::AppOpenAd> shownAd_;
  bool adShown_ = false;  // show() was called on `ad`
  bool loading_ = false;  // a load is in flight
  sdk::Mediation* mediation_ = nullptr;  // where Abc is subscribed
  sdk::HandlerId interstitialClosedId_ = 0;
  sdk::HandlerId rewardedClosedId_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
