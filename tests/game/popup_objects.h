// Scenes built by the test and the popups' objects in them, for the screen-control and popup tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/screens/exit.h"
#include "game/screens/pause.h"

namespace popup_test {

// The game's build order; each load runs `build` with the scene's name to make its objects.
class Scenes : public eng::SceneProvider {
 public:
  std::function<void(const std::string&)> build;
  const std::vector<std::string>& buildOrder() const override { return order_; }
  bool instantiate(eng::World&, const std::string& name) override {
    if (build) build(name);
    return true;
  }

 private:
  std::vector<std::string> order_{"Splash", "MainMenu", "LevelSelection", "Gameplay1", "GamePlay2", "GamePlay3"};
};

// One screen's popups under "Canvas", beside another control: the exit popup on "ExitHolder" and, on
// treatment screens, the pause popup on "PauseHolder". Containers start inactive, panels at scale 0.
struct Popups {
  eng::Object* canvas = nullptr;
  game::Exit* exit = nullptr;
  game::Pause* pause = nullptr;
  eng::Object* exitParent = nullptr;
  eng::Object* exitPanel = nullptr;
  eng::Object* exitButton = nullptr;
  eng::Object* pauseParent = nullptr;
  eng::Object* pausePanel = nullptr;

  static Popups build(eng::World& w, bool mainMenu, bool withPause) {
    Popups p;
    p.canvas = &w.createObject("Canvas");
    w.createObject("Control", p.canvas);
    auto panel = [&](const char* holder, const char* parent, const char* name, eng::Object*& par,
                     eng::Object*& pan) -> eng::Object& {
      eng::Object& h = w.createObject(holder, p.canvas);
      par = &w.createObject(parent, &h);
      par->setActive(false);
      pan = &w.createObject(name, par);
      pan->add<eng::Image>();
      pan->setLocalScale({0, 0, 0});
      return h;
    };
    eng::Object& eh = panel("ExitHolder", "ExitPopupParent", "ExitPanel", p.exitParent, p.exitPanel);
    p.exitButton = &w.createObject("ExitButton", p.canvas);
    p.exit = &eh.add<game::Exit>();
    p.exit->exitPopupParent = eng::Ref(*p.exitParent);
    p.exit->popup = eng::Ref(*p.exitPanel);
    p.exit->exitButtonGO = eng::Ref(*p.exitButton);
    p.exit->isMainMenu = mainMenu;
    if (withPause) {
      eng::Object& ph = panel("PauseHolder", "PausePopupParent", "PausePanel", p.pauseParent, p.pausePanel);
      p.pause = &ph.add<game::Pause>();
      p.pause->pausePopupParent = eng::Ref(*p.pauseParent);
      p.pause->popup = eng::Ref(*p.pausePanel);
      p.pause->selectionSceneIndex = 2;
    }
    return p;
  }
  bool exitOpen() const { return exitParent->activeSelf(); }
  bool pauseOpen() const { return pauseParent && pauseParent->activeSelf(); }
};

}  // namespace popup_test
