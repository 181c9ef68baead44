#pragma once
// A small world for the splash, the main menu and the patient selection: the real engine parts, the
// sound, popup, ad and screen components, the simulated ad and analytics services, and a scene provider
// that records every scene load (with the world's time and the level number at that moment) and
// builds nothing, so each test lays out the objects of its screen itself.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/builtins.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/analytics/registration.h"
#include "game/audio/dont_destroy_sound.h"
#include "game/audio/sound_effect_play.h"
#include "game/screens/exit.h"
#include "game/screens/main_menu_script.h"
#include "game/screens/menus.h"
#include "game/screens/popups.h"
#include "game/screens/selection_scipt.h"
#include "game/screens/splash_manager.h"
#include "game/state/static_variables.h"
#include "game/tools/sound_tools_animations.h"

namespace menus_test {

struct Load {
  std::string scene;
  double time;
  int levelNo;  // SelectionScipt::of(w).levelNo when the scene was built
};

class RecordingScenes : public eng::SceneProvider {
 public:
  const std::vector<std::string>& buildOrder() const override { return order_; }
  bool instantiate(eng::World& w, const std::string& name) override {
    loads.push_back({name, w.clock().realTime, game::SelectionScipt::of(w).levelNo});
    return true;
  }
  std::vector<Load> loads;

 private:
  std::vector<std::string> order_{"Splash", "MainMenu", "LevelSelection", "Gameplay1", "GamePlay2", "GamePlay3"};
};

// A timed record of the simulated services (stamped with the world time of the frame that made it).
struct Stamped {
  double time;
  sdk::Record record;
};

class MenuWorld {
 public:
  // `config`: the simulated services' configuration. By default the primary network has no
  // interstitial, so each interstitial placement shows up as the mediation service's show with its
  // placeholder.
  explicit MenuWorld(std::string_view config = R"({"formats": {"interstitial": {"fill": false}}})",
                     const std::map<std::string, int>& stored = {})
      : a(config, stored) {
    eng::World& w = a.w;
    eng::installBuiltIns(w);
    game::registerSoundToolsAnimations(w);
    game::registerPopups(w);
    game::registerMenus(w);
    w.setAssetsDir(DG_TEST_ASSETS);
    w.setSceneProvider(&scenes);
    game::Services::of(w).analytics = &a.sims.analytics();
    w.loadSceneNow("Splash");
    scenes.loads.clear();
  }
  MenuWorld(const MenuWorld&) = delete;
  MenuWorld& operator=(const MenuWorld&) = delete;

  eng::World& w() { return a.w; }
  game::StaticVariables& sv() { return a.sv(); }
  double now() const { return a.now(); }

  // One frame (0.01 s), then the new service records are stamped with its time.
  void step() {
    a.step();
    const auto& all = a.sims.records();
    for (; seen_ < all.size(); ++seen_) stamped_.push_back({now(), all[seen_]});
  }
  void runFor(double seconds) {
    const double until = now() + seconds - 1e-9;
    while (now() < until) step();
  }
  void runUntil(double time) { runFor(time - now()); }

  // The primary client, the wrapper and the placements, settled (the mediation service is ready).
  void addAdStack() {
    a.addNet();
    a.addWrapper();
    a.add<game::My_AdsController>("My_AdsController");
    runFor(1.5);
  }

  // The analytics events so far, as "name" or "name param=value".
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const Stamped& s : stamped_) {
      if (s.record.service != "analytics" || s.record.name != "logEvent") continue;
      std::string e = s.record.args.value("event", "");
      if (s.record.args.contains("param"))
        e += " " + s.record.args.value("param", "") + "=" + s.record.args.value("value", "");
      out.push_back(e);
    }
    return out;
  }
  // When the first record of that service and name (and, if given, that placeholder) was made.
  std::optional<double> when(std::string_view service, std::string_view name, std::string_view placeholder = {}) const {
    for (const Stamped& s : stamped_)
      if (s.record.service == service && s.record.name == name &&
          (placeholder.empty() || s.record.args.value("placeholder", "") == placeholder))
        return s.time;
    return std::nullopt;
  }
  std::optional<double> whenEvent(std::string_view event) const {
    for (const Stamped& s : stamped_)
      if (s.record.service == "analytics" && s.record.args.value("event", "") == event) return s.time;
    return std::nullopt;
  }
  std::size_t interstitialShows() const { return a.count("mediation", "showInterstitial"); }

  // --- scene objects ---

  eng::Object& object(const std::string& name, eng::Object* parent = nullptr) { return w().createObject(name, parent); }
  eng::Object& imageObject(const std::string& name, bool on = true, eng::Object* parent = nullptr) {
    eng::Object& o = object(name, parent);
    o.add<eng::Image>().setEnabled(on);
    return o;
  }
  // A button whose click calls `handler` of the component of kind `kind` on `target`.
  eng::Button& button(eng::Object& o, eng::Object& target, const std::string& kind, const std::string& handler) {
    if (!o.get<eng::Image>()) o.add<eng::Image>();
    auto& b = o.add<eng::Button>();
    eng::Binding bind;
    bind.target = eng::Ref(target);
    bind.component = kind;
    bind.name = handler;
    b.onClick().push_back(bind);
    return b;
  }
  // Clicks the named object's button; false when the button refused the click.
  bool click(std::string_view name) {
    eng::Object* o = w().find(name);
    EXPECT_NE(o, nullptr) << name;
    auto* b = o ? o->get<eng::Button>() : nullptr;
    EXPECT_NE(b, nullptr) << name;
    return b && b->click();
  }

  // "SoundEffects" with the button clip (the only effect the menus ask for).
  game::SoundEffectPlay& soundEffects() {
    eng::Object& o = object("SoundEffects");
    o.add<eng::AudioSource>();
    auto& p = o.add<game::SoundEffectPlay>();
    p.buttonSound = "sfx/buttonSound";
    return p;
  }
  // "BackgroundMusic", playing as the scene brings it, kept across scene loads.
  eng::AudioSource& music() {
    eng::Object& o = object("BackgroundMusic");
    auto& src = o.add<eng::AudioSource>();
    src.setClip("music/background");
    src.setLoop(true);
    o.add<game::DontDestroySound>();
    src.play();
    return src;
  }
  // The loading screen: inactive, with its bar filling at `rate`.
  eng::Object& loadingScreen(float rate = 0.4f) {
    eng::Object& l = object("Loading");
    l.setActive(false);
    auto& bar = l.add<game::loadingImg>();
    bar.injection_fillimg = eng::Ref(imageObject("InjectionFill", true, &l));
    bar.loadingFillimg = eng::Ref(imageObject("LoadingFill", true, &l));
    bar.injection_fillimg->get<eng::Image>()->setFill(0);
    bar.loadingFillimg->get<eng::Image>()->setFill(0);
    bar.value = rate;
    bar.isFill = true;
    return l;
  }
  // The scene's exit popup (its back-key lock opens `exitDelay` seconds after the start).
  game::Exit& exitPopup(bool mainMenu) {
    eng::Object& o = object("ExitPopup");
    eng::Object& parent = object("ExitPopupParent", &o);
    parent.setActive(false);
    auto& e = o.add<game::Exit>();
    e.exitPopupParent = eng::Ref(parent);
    e.popup = eng::Ref(object("ExitPanel", &parent));
    e.isMainMenu = mainMenu;
    return e;
  }

  // The button effects played since the last call.
  std::size_t buttonSounds() {
    std::size_t n = 0;
    for (const std::string& s : game::SoundEffectPlay::takePlayed(a.w)) n += s == "buttonSound";
    return n;
  }

  ads_test::AdsWorld a;
  RecordingScenes scenes;

 private:
  std::size_t seen_ = 0;
  std::vector<Stamped> stamped_;
};

// A component on a new object whose fields are set before it wakes (as scene data would set them).
template <class T>
T& addWoken(eng::World& w, const std::string& name, const std::function<void(T&)>& setUp = {}) {
  eng::Object& o = w.createObject(name);
  o.setActive(false);
  T& c = o.add<T>();
  if (setUp) setUp(c);
  o.setActive(true);
  return c;
}

}  // namespace menus_test
