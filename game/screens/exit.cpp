#include "game/screens/exit.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/ads/my_ads_controller.h"
#include "game/screens/parental_gate.h"
#include "game/screens/popups.h"

namespace game {

namespace {

void setActive(const eng::Ref& r, bool on) {
  if (eng::Object* o = r.get()) o->setActive(on);
}

// How long the popup stays up after "no" when the pause popup lies underneath (real seconds).
constexpr double kOverPauseClose = 0.5;
// How long it stays up after "no" otherwise (game seconds, the panel's tween and a little more).
constexpr float kCloseDelay = 0.21f;

}  // namespace

const eng::ComponentInfo& Exit::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<Exit>("Exit")
                                             .handler("ExitClicked", &Exit::ExitClicked)
                                             .handler("YesClick", &Exit::YesClick)
                                             .handler("NoClick", &Exit::NoClick)
                                             .method("StopIEnum", eng::kHandler | eng::kMessage, &Exit::StopIEnum)
                                             .call("ExitPopupCloseDelay", &Exit::ExitPopupCloseDelay)
                                             .routine("EnableExitClick", &Exit::EnableExitClick)
                                             .routine("wait5sec", &Exit::wait5sec)
                                             .field("exitPopupParent", &Exit::exitPopupParent)
                                             .field("popup", &Exit::popup)
                                             .field("exitButtonGO", &Exit::exitButtonGO)
                                             .field("isMainMenu", &Exit::isMainMenu)
                                             .field("exitDelay", &Exit::exitDelay)
                                             .build();
  return info;
}

void Exit::start() {
  setActive(exitButtonGO, isMainMenu);
  startRoutine("EnableExitClick");
}

void Exit::onDestroy() {
  if (holding_ && world().timeScale() == 0) world().setTimeScale(1);
}

void Exit::update() {
  eng::World& w = world();
  if (w.backPressed() && !ParentalGate::closeOnBack(w) && !of(w).stopAtLoading) ExitClicked();
  if (w.keyPressed('S')) {
    stopRoutine("AnimStopE");
    stopRoutine("EnableExitClick");
  }
}

void Exit::ExitClicked() {
  if (My_AdsController* ads = My_AdsController::Instance(world())) ads->ON_EXIT();
  // A close still under way would take the popup away again just after it opened.
  cancelInvoke("ExitPopupCloseDelay");
  stopRoutine("wait5sec");
  object().setAsLastSibling();
  setActive(exitPopupParent, true);
  scalePopup(popup, {1, 1, 1});
  if (!of(world()).stopAtLoading) runRoutine("AnimStopE", AnimStopE(0));
}

void Exit::YesClick() { world().platform().quit(); }

void Exit::NoClick() {
  holding_ = false;  // the pause popup underneath, if open, holds the game from here
  // A freeze not yet applied would stop the game after the popup has gone.
  stopRoutine("AnimStopE");
  scalePopup(popup, {0, 0, 0});
  if (of(world()).stopExitPopUp) {
    startRoutine("wait5sec");
  } else {
    world().setTimeScale(1);
    invoke("ExitPopupCloseDelay", kCloseDelay);
  }
}

void Exit::StopIEnum() {
  stopRoutine("AnimStopE");
  stopRoutine("EnableExitClick");
  of(world()).stopAtLoading = true;
}

void Exit::ExitPopupCloseDelay() { setActive(exitPopupParent, false); }

eng::Routine Exit::EnableExitClick() {
  co_await eng::seconds(exitDelay);
  of(world()).stopAtLoading = false;
}

eng::Routine Exit::AnimStopE(float time) {
  co_await eng::nextFrame();
  world().setTimeScale(time);
  holding_ = time == 0;
}

eng::Routine Exit::wait5sec() {
  const double started = world().clock().realTime;
  do {
    co_await eng::nextFrame();
  } while (world().clock().realTime - started < kOverPauseClose - eng::kTimeEpsilon);
  setActive(exitPopupParent, false);
}

}  // namespace game
