#include "game/screens/pause.h"

#include "engine/core/world.h"
#include "game/ads/my_ads_controller.h"
#include "game/analytics/events.h"
#include "game/screens/exit.h"
#include "game/screens/popups.h"
#include "game/state/static_variables.h"

namespace game {

namespace {

void setActive(const eng::Ref& r, bool on) {
  if (eng::Object* o = r.get()) o->setActive(on);
}

}  // namespace

const eng::ComponentInfo& Pause::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<Pause>("Pause")
                                             .handler("PauseClicked", &Pause::PauseClicked)
                                             .handler("ResumeClick", &Pause::ResumeClick)
                                             .handler("Home", &Pause::Home)
                                             .routine("PausePopupEnableDelay", &Pause::PausePopupEnableDelay)
                                             .routine("PausePopUpCloseDelay", &Pause::PausePopUpCloseDelay)
                                             .field("pausePopupParent", &Pause::pausePopupParent)
                                             .field("popup", &Pause::popup)
                                             .field("selectionSceneIndex", &Pause::selectionSceneIndex)
                                             .build();
  return info;
}

void Pause::PauseClicked() {
  // Paused again while the last resume is still closing: that close would take this popup away with
  // the game frozen. The resume did happen, so it is reported now.
  if (world().scheduler().running(closing_)) {
    stopRoutine(closing_);
    logEvent(world(), levelEvent(world(), events::kResume));
  }
  if (My_AdsController* ads = My_AdsController::Instance(world())) ads->ON_PAUSE();
  object().setAsLastSibling();
  Exit::of(world()).stopExitPopUp = true;
  open_ = true;
  setActive(pausePopupParent, true);
  startRoutine("PausePopupEnableDelay");
  logEvent(world(), levelEvent(world(), events::kPause));
}

void Pause::onDestroy() {
  if (holding_ && world().timeScale() == 0) world().setTimeScale(1);
  // The next scene's exit popup must not think this one is still open underneath.
  if (open_) Exit::of(world()).stopExitPopUp = false;
}

void Pause::ResumeClick() {
  holding_ = false;
  open_ = false;
  // Resumed before the freeze came due: it must not come afterwards.
  stopRoutine("PausePopupEnableDelay");
  Exit::of(world()).stopExitPopUp = false;
  world().setTimeScale(1);
  scalePopup(popup, {0, 0, 0});
  closing_ = startRoutine("PausePopUpCloseDelay");
}

void Pause::Home() {
  holding_ = false;
  open_ = false;
  // A freeze still to come would carry over into the next scene.
  stopRoutine("PausePopupEnableDelay");
  Exit::of(world()).stopExitPopUp = false;
  Exit::of(world()).stopAtLoading = true;
  world().setTimeScale(1);
  world().loadScene(selectionSceneIndex);
  StaticVariables::of(world()).resetAllVariables();
}

eng::Routine Pause::PausePopupEnableDelay() {
  scalePopup(popup, {1, 1, 1});
  co_await eng::seconds(0.2f);
  world().setTimeScale(0);
  holding_ = true;
}

eng::Routine Pause::PausePopUpCloseDelay() {
  co_await eng::seconds(0.5f);
  setActive(pausePopupParent, false);
  logEvent(world(), levelEvent(world(), events::kResume));
}

}  // namespace game
