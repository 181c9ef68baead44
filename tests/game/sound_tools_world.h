// A small world with the real engine parts and the sound, tool and patient-animation components, for
// tests that build their scene objects by hand.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/audio/sound_effect_play.h"
#include "game/state/static_variables.h"
#include "game/tools/sound_tools_animations.h"

namespace sta {

namespace fs = std::filesystem;

struct GameWorld {
  eng::Log log;
  fs::path dir;
  std::unique_ptr<eng::SettingsStore> settings;
  eng::World w{log};

  GameWorld() {
    log.setQuiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("dg-sta-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    settings = std::make_unique<eng::SettingsStore>(dir, log);
    w.setSettings(settings.get());
    w.setAssetsDir(DG_TEST_ASSETS);
    eng::installBuiltIns(w);
    game::registerSoundToolsAnimations(w);
  }
  ~GameWorld() {
    w.forEachObject([&](eng::Object& o) { w.destroy(o); });
    w.frame();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The world's treatment record.
  game::StaticVariables& sv() { return game::StaticVariables::of(w); }

  // An object with an image (on unless told otherwise).
  eng::Object& imageObject(const std::string& name, eng::Object* parent = nullptr, bool on = true) {
    eng::Object& o = w.createObject(name, parent);
    o.add<eng::Image>().setEnabled(on);
    return o;
  }
  // "SoundEffects" with its player, the twelve slots filled with the clips of the clip table.
  game::SoundEffectPlay& soundEffects() {
    eng::Object& o = w.createObject("SoundEffects");
    o.add<eng::AudioSource>();
    auto& p = o.add<game::SoundEffectPlay>();
    p.buttonSound = "sfx/buttonSound";
    p.thermometer = "sfx/thermometer";
    p.heartBeat = "sfx/heartBeat";
    p.xRaySound = "sfx/xRaySound";
    p.injection = "sfx/injection";
    p.injectionInsert = "sfx/injectionInsert";
    p.LightSound = "sfx/LightSound";
    p.cottonRub = "sfx/cottonRub";
    p.stitch = "sfx/stitch";
    p.snapSound = "sfx/snapSound";
    p.dropper = "sfx/dropper";
    p.bandage = "sfx/bandage";
    return p;
  }
  int frames(double seconds, double dt = eng::Clock::kFixedStep) {
    const int n = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < n; ++i) w.frame(dt);
    return n;
  }
  // Puts the pointer at a screen point (pixels, y up) without pressing, as drag handlers read it.
  void pointerAt(float x, float y) {
    eng::uiOf(w)->pointer({eng::InputEvent::Type::PointerMove, x, y});
  }
  bool imageOn(const std::string& name) const {
    eng::Object* o = w.find(name);
    return o && o->get<eng::Image>() && o->get<eng::Image>()->enabled();
  }
};

}  // namespace sta
