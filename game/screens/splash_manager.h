#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The splash screen, the first scene of the build: it shows its loading screen and, 3.65 s of game
// time after its scene starts, loads the main menu at build index 1.
class SplashManager : public eng::Component {
  DG_COMPONENT(SplashManager)
 public:
  static constexpr float kSplashSeconds = 3.65f;
  static constexpr int kMainMenuIndex = 1;

  eng::Ref loading;  // the loading screen, inactive in the scene data

  void start() override;
  eng::Routine loadScene();
};

// The loading screen's bar: while `isFill` is on, the injection-shaped fill image and the bar's fill
// image both grow by `value` fill amount per second of game time, each up to full (1).
class loadingImg : public eng::Component {
  DG_COMPONENT(loadingImg)
 public:
  eng::Ref injection_fillimg;  // object with the injection-shaped fill image
  eng::Ref loadingFillimg;     // object with the bar's fill image
  float value = 0;             // fill amount per second
  bool isFill = false;
  eng::Ref injection_Handle;   // object whose position tween carries the handle along the bar

  void update() override;
  // It fills by game time: nothing while the game stands still.
  double changesIn() const override;
  // Empties both images and sends the handle back to the start of its tween, which then runs again;
  // the bar fills again at the same rate (the rate is kept, so the bar and its handle stay together).
  void resetFilling();
};

}  // namespace game
