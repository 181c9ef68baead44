#pragma once
#include "engine/core/component.h"
#include "game/state/session_state.h"

namespace game {

// The exit popup of a screen, opened by the device's back key (and by the main menu's exit button), and
// the lock that keeps the back key dead while a scene loads and for `exitDelay` seconds after a scene
// with an Exit starts. The two flags are the session's, so the next scene's instance sees them.
class Exit : public eng::Component {
  DG_COMPONENT(Exit)
 public:
  // The popup's container (inactive in the scene data) and its panel (scale 0 in the scene data).
  eng::Ref exitPopupParent;
  eng::Ref popup;
  // The main menu's exit button: shown only where isMainMenu.
  eng::Ref exitButtonGO;
  bool isMainMenu = false;
  // Seconds of game time after the scene start before the back key works.
  float exitDelay = 3;

  // The session's flags: stopExitPopUp, true while the pause popup is open underneath; stopAtLoading,
  // true while the back key is locked (locked when the app starts).
  static SessionState::ExitFlags& of(eng::World& w) { return SessionState::of(w).exit; }

  void start() override;
  // A scene that goes while its popup holds the game still takes the freeze with it, so the next scene
  // runs (a scene change started just before the popup opened can come due while it is open).
  void onDestroy() override;
  // The back key opens the popup unless locked; the S key of a keyboard stops the unlock and the freeze.
  void update() override;

  // Opens the popup over everything; the game freezes one frame later unless the back key is locked.
  void ExitClicked();
  void YesClick();  // quits the app
  // Closes the popup: over an open pause popup after half a second of real time with the game kept
  // frozen, otherwise with the game running again at once and the popup gone 0.21 s later.
  void NoClick();
  // Locks the back key before a scene load.
  void StopIEnum();
  void ExitPopupCloseDelay();

  eng::Routine EnableExitClick();
  eng::Routine AnimStopE(float time);
  eng::Routine wait5sec();

 private:
  bool holding_ = false;  // this popup froze the game and is still open
};

}  // namespace game
