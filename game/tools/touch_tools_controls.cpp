// The treatment screen's controls on TouchTools: the countdown, the settings panel, and the ways off the
// screen (home, restart, next, game complete).
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/analytics/events.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/common/tween_helpers.h"
#include "game/screens/exit.h"
#include "game/screens/selection_scipt.h"
#include "game/state/static_variables.h"
#include "game/tools/touch_tools.h"

namespace game {

namespace {

constexpr float kPanelMove = 0.2f;  // each button's slide
constexpr float kTimerTick = 0.1f;  // taken off the countdown on every step besides the frame time

eng::Button* buttonOf(eng::Object& o) { return o.get<eng::Button>(); }

}  // namespace

Exit* TouchTools::exitComponent() const {
  eng::Object* o = exit.get();
  return o ? o->get<Exit>() : nullptr;
}

void TouchTools::buttonSound() {
  if (SoundEffectPlay* sfx = effects()) sfx->audioClipSound(Sfx::Button, 0);
}

// Without an Exit in the scene there is no routine to stop, but the back key is still locked for the
// load, as every screen does before it leaves.
void TouchTools::lockBackKey() {
  if (Exit* e = exitComponent())
    e->StopIEnum();
  else
    Exit::of(world()).stopAtLoading = true;
}

void TouchTools::LevelTimer() {
  if (!(clockTime > 0)) return;
  clockTime = clockTime - world().clock().deltaTime - kTimerTick;
  const int t = static_cast<int>(clockTime);  // towards zero
  const int minutes = t / 60;
  const int seconds = t % 60;
  char line[48];  // written every second: made without reaching the heap
  const int n = std::snprintf(line, sizeof line, "Minutes:%d Seconds:%d", minutes, seconds);
  log().debug(std::string_view(line, static_cast<std::size_t>(std::max(n, 0))));
  eng::Text* text = world().need("Timer", this).get<eng::Text>();
  if (text && text->enabled()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    text->setText(buf);
  }
}

// A new position tween on the named button from where it stands to `to`, played at once.
void TouchTools::panelTween(std::string_view button, eng::Vec3 to, float delay, bool finishes) {
  eng::Object& o = world().need(button, this);
  auto* tween = addTween<eng::TweenPosition>(o);
  if (!tween) return;
  tween->from = o.localPosition();
  tween->to = to;
  tween->duration = kPanelMove;
  tween->delay = delay;
  if (finishes) {
    // The tween lives on the button: reach this component through its object, which may be gone by then.
    tween->addOnFinished([self = object().ref()] {
      if (eng::Object* me = self.get())
        if (auto* tools = me->get<TouchTools>()) tools->settigAnimFinish();
    });
  }
  tween->playForward();
}

void TouchTools::settingBtnClick() {
  eng::World& w = world();
  eng::Object& setting = w.need("SettingButton", this);
  eng::Button* button = buttonOf(setting);
  // While the panel moves the button is locked; a second entry bound to the same click is refused too.
  if (button && !button->interactable()) return;
  buttonSound();
  if (button) button->setInteractable(false);
  if (settingClick) {
    settingClick = false;
    panelTween("HomeButton", {0, -100, 0}, 0, false);
    panelTween("SoundButton", {0, -200, 0}, 0.4f, true);
  } else {
    settingClick = true;
    const eng::Vec3 home = setting.localPosition();
    panelTween("HomeButton", home, 0.4f, true);
    panelTween("SoundButton", home, 0.2f, false);
  }
}

void TouchTools::settingBtnClick2() { settingBtnClick(); }

void TouchTools::settigAnimFinish() {
  eng::World& w = world();
  if (eng::Button* button = buttonOf(w.need("SettingButton", this))) button->setInteractable(true);
  for (const char* name : {"HomeButton", "SoundButton"}) {
    eng::Object& o = w.need(name, this);
    for (eng::TweenPosition* t : o.getAll<eng::TweenPosition>()) w.destroy(*t);
  }
}

void TouchTools::HomeButtonClick() {
  lockBackKey();
  buttonSound();
  eng::World& w = world();
  myString = std::string(events::kBackTo) + w.sceneName();
  logEvent(world(), myString + std::to_string(SelectionScipt::of(world()).levelNo));
  w.loadScene("LevelSelection");
  StaticVariables::of(world()).resetAllVariables();
}

// The back key is locked here as well: the screen starts over, and its Exit unlocks it again after its
// delay, as after any other load.
// Unlike the other ways off a screen, restart leaves the back key as it is.
void TouchTools::RestartButtonClick() {
  buttonSound();
  eng::World& w = world();
  w.loadScene(w.sceneIndex());
  StaticVariables::of(world()).resetAllVariables();
}

// Only the two next buttons lead on; the back key is locked only when the screen is left.
void TouchTools::NextButtonClick(eng::Object& image) {
  const char* next = image.name() == "NextGameplay1"   ? "GamePlay2"
                     : image.name() == "NextGameplay2" ? "GamePlay3"
                                                       : nullptr;
  if (next) lockBackKey();
  buttonSound();
  if (next) world().loadScene(next);
}

void TouchTools::NextButtonActive() { game::imageOn(world(), "NextGamePlay2", this); }

void TouchTools::GameComplete() {
  lockBackKey();
  buttonSound();
  world().loadScene("LevelSelection");
  logEvent(world(), levelEvent(world(), events::kNextLevel));
  StaticVariables::of(world()).resetAllVariables();
}

}  // namespace game
