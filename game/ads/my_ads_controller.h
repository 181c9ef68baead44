#pragma once
#include "engine/core/component.h"
#include "game/state/session_state.h"

namespace game {

// The named ad placements that screens and gameplay call; each is one call into the live AdsWrapper.
// Screens reach the instance through the session's _AdsController (Instance), the one that started last.
class My_AdsController : public eng::Component {
  DG_COMPONENT(My_AdsController)
 public:
  static SessionState::Placements& of(eng::World& w) { return SessionState::of(w).placements; }
  static My_AdsController* Instance(eng::World& w) { return of(w)._AdsController.get(); }

  void start() override;
  void onDestroy() override;

  void MAIN_MENU_smartBanner();  // the main menu's banner
  void LOADING_1();              // interstitial, main menu loading screen
  void LOADING_2();              // interstitial, patient selection loading screen
  void ON_PAUSE();
  void ON_SUCCESS();             // a treatment completed
  void ON_FAIL();
  void REWARDED_VIDEO();         // no ad
  void ON_EXIT();                // no ad
};

}  // namespace game
