// The treatment screen's controls: the music button, the settings panel, the countdown and the ways
// off the screen, with the back-key lock each load leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/music.h"
#include "game/screens/popups.h"
#include "game/screens/selection_scipt.h"
#include "game/services/services.h"
#include "game/tools/touch_tools.h"
#include "popup_objects.h"
#include "sdk/sim/sim_services.h"
#include "sound_tools_world.h"

namespace {

using eng::Object;
using eng::Vec3;
using game::Exit;
using game::SoundEffectPlay;
using game::StaticVariables;
using game::TouchTools;

constexpr Vec3 kSettingAt{10, 20, 0};

bool isTreatment(const std::string& scene) { return scene == "Gameplay1" || scene == "GamePlay2" || scene == "GamePlay3"; }

// Scenes made by hand: a treatment screen holds the effects, the music, the settings panel (the three
// buttons stacked at the settings button's place), the countdown text, both next-button images, the
// popups and "GameManager" with TouchTools; the selection holds its exit popup. Level 1 is under way.
struct ControlsWorld {
  sdk::SimServices sims;
  popup_test::Scenes scenes;
  sta::GameWorld g;
  popup_test::Popups p;
  TouchTools* tools = nullptr;
  eng::AudioSource* music = nullptr;
  // Handlers of TouchTools bound to the settings button's click.
  std::vector<std::string> settingsClick{"settingBtnClick"};

  explicit ControlsWorld(const std::string& scene = "GamePlay2", const std::map<std::string, int>& stored = {}) {
    game::registerPopups(g.w);
    game::SelectionScipt::of(g.w).levelNo = 1;
    game::Services::of(g.w).analytics = &sims.analytics();
    for (const auto& [k, v] : stored) g.settings->setInt(k, v);
    scenes.build = [this](const std::string& name) { build(name); };
    g.w.setSceneProvider(&scenes);
    EXPECT_TRUE(g.w.loadSceneNow(scene));
    g.w.frame();
    SoundEffectPlay::takePlayed(g.w);
  }
  ControlsWorld(const ControlsWorld&) = delete;
  ControlsWorld& operator=(const ControlsWorld&) = delete;

  void build(const std::string& name) {
    tools = nullptr;
    p = popup_test::Popups::build(g.w, false, isTreatment(name));
    if (!isTreatment(name)) return;
    g.soundEffects();
    Object& m = g.w.createObject("BackgroundMusic");
    music = &m.add<eng::AudioSource>();
    music->setClip("music/background");
    music->setLoop(true);
    Object& panel = g.w.createObject("SettingsPanel", p.canvas);
    Object& gm = g.w.createObject("GameManager");
    for (const char* b : {"SettingButton", "HomeButton", "SoundButton"}) {
      Object& o = g.imageObject(b, &panel);
      o.setLocalPosition(kSettingAt);
      o.add<eng::Button>();
    }
    for (const std::string& h : settingsClick) {
      eng::Binding bind;
      bind.target = eng::Ref(gm);
      bind.component = "TouchTools";
      bind.name = h;
      button("SettingButton").onClick().push_back(bind);
    }
    g.w.createObject("Timer").add<eng::Text>();
    g.imageObject("NextGameplay2", nullptr, false);
    g.imageObject("NextGamePlay2", nullptr, false);
    tools = &gm.add<TouchTools>();
  }

  Object& obj(const std::string& name) {
    Object* o = g.w.find(name);
    EXPECT_TRUE(o) << name;
    return *o;
  }
  eng::Button& button(const std::string& name) { return *obj(name).get<eng::Button>(); }
  Vec3 at(const std::string& name) { return obj(name).localPosition(); }
  void back() {
    g.w.queueInput({eng::InputEvent::Type::Back});
    g.w.frame();
  }
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& r : sims.recordsNamed("analytics", "logEvent")) out.push_back(r.args.value("event", ""));
    return out;
  }
  // Clicks on the button effect since the last call.
  long buttonSounds() {
    g.w.frame();
    const auto played = SoundEffectPlay::takePlayed(g.w);
    return std::count(played.begin(), played.end(), "buttonSound");
  }
};

TEST(ScreenControls, StoredMusicOffStartsPausedAndOneClickTurnsItOn) {
  ControlsWorld s("GamePlay2", {{"Music", 1}});
  EXPECT_FALSE(s.music->isPlaying());
  EXPECT_EQ(s.obj("SoundButton").get<eng::Image>()->sprite(), game::kSoundOffSprite);
  s.tools->musicButton(s.obj("SoundButton"));
  EXPECT_TRUE(s.music->isPlaying());
  EXPECT_EQ(s.obj("SoundButton").get<eng::Image>()->sprite(), game::kSoundOnSprite);
  EXPECT_EQ(s.g.settings->getInt("Music", -1), 0);
  EXPECT_EQ(s.buttonSounds(), 1);
}

// The panel slides out and back in; while it moves the settings button is locked, also against the
// second handler when a scene binds both entry points to the one click.
TEST(ScreenControls, SettingsPanelMovesOncePerClickAndLocksItsButtonUntilSettled) {
  for (const std::vector<std::string>& handlers :
       {std::vector<std::string>{"settingBtnClick"}, std::vector<std::string>{"settingBtnClick2"},
        std::vector<std::string>{"settingBtnClick", "settingBtnClick2"}}) {
    const std::string what = handlers.size() == 2 ? "both entries bound" : handlers[0];
    ControlsWorld s;
    s.settingsClick = handlers;
    s.g.w.loadSceneNow("GamePlay2");
    s.g.w.frame();
    SoundEffectPlay::takePlayed(s.g.w);
    eng::Button& setting = s.button("SettingButton");

    EXPECT_TRUE(setting.click()) << what;
    EXPECT_FALSE(setting.interactable()) << what;
    EXPECT_FALSE(s.tools->settingClick) << what;
    EXPECT_EQ(s.buttonSounds(), 1) << what;
    EXPECT_FALSE(setting.click()) << what << ": a second quick click";
    s.g.frames(0.3);
    EXPECT_EQ(s.at("HomeButton"), (Vec3{0, -100, 0})) << what;
    EXPECT_EQ(s.at("SoundButton"), kSettingAt) << what << ": the music button waits 0.4 s";
    s.g.frames(0.25);
    EXPECT_FALSE(setting.interactable()) << what;
    s.g.frames(0.1);
    EXPECT_TRUE(setting.interactable()) << what;
    EXPECT_EQ(s.at("SoundButton"), (Vec3{0, -200, 0})) << what;
    EXPECT_FALSE(s.tools->settingClick) << what << ": open";
    EXPECT_TRUE(s.obj("HomeButton").getAll<eng::TweenPosition>().empty()) << what;
    EXPECT_TRUE(s.obj("SoundButton").getAll<eng::TweenPosition>().empty()) << what;
    EXPECT_EQ(s.buttonSounds(), 0) << what;

    EXPECT_TRUE(setting.click()) << what;
    EXPECT_TRUE(s.tools->settingClick) << what;
    s.g.frames(0.3);
    EXPECT_GT(s.at("SoundButton").y, -200) << what << ": closing moves the music button first";
    EXPECT_EQ(s.at("HomeButton"), (Vec3{0, -100, 0})) << what;
    s.g.frames(0.25);
    EXPECT_FALSE(setting.interactable()) << what;
    s.g.frames(0.1);
    EXPECT_EQ(s.at("SoundButton"), kSettingAt) << what;
    EXPECT_EQ(s.at("HomeButton"), kSettingAt) << what;
    EXPECT_TRUE(setting.interactable()) << what;
    EXPECT_TRUE(s.obj("HomeButton").getAll<eng::TweenPosition>().empty()) << what;
  }
}

TEST(ScreenControls, CountdownStepsAndStopsAtZero) {
  struct Case {
    float clock;
    bool textOn;
    float after;
    const char* shown;
    const char* logLine;
  };
  const std::vector<Case> cases = {
      {59.95f, true, 59.95f - 0.02f - 0.1f, "00:59", "Minutes:0 Seconds:59"},
      {125.5f, true, 125.5f - 0.02f - 0.1f, "02:05", "Minutes:2 Seconds:5"},
      {0.05f, true, 0.05f - 0.02f - 0.1f, "00:00", "Minutes:0 Seconds:0"},
      {30.f, false, 30.f - 0.02f - 0.1f, "", "Minutes:0 Seconds:29"},
      {0.f, true, 0.f, "", nullptr},
      {-0.07f, true, -0.07f, "", nullptr},
  };
  for (const Case& c : cases) {
    ControlsWorld s;
    eng::Text& timer = *s.obj("Timer").get<eng::Text>();
    timer.setEnabled(c.textOn);
    s.tools->clockTime = c.clock;
    s.g.log.clear();
    s.g.w.frame(0.02);
    s.tools->LevelTimer();
    EXPECT_FLOAT_EQ(s.tools->clockTime, c.after) << c.clock;
    EXPECT_EQ(timer.text(), c.shown) << c.clock;
    if (c.logLine) {
      EXPECT_TRUE(s.g.log.contains(c.logLine)) << c.clock;
    } else {
      EXPECT_TRUE(s.g.log.lines().empty()) << c.clock;
    }
    if (c.after <= 0) {  // and it stays stopped
      s.tools->LevelTimer();
      EXPECT_FLOAT_EQ(s.tools->clockTime, c.after) << c.clock;
    }
  }
}

// Home and game complete go back to the patient selection with the back key locked, report, and clear
// the steps but not the chosen patient and ailment.
TEST(ScreenControls, LeavingForTheSelectionReportsAndResetsTheTreatment) {
  struct Case {
    const char* scene;
    void (TouchTools::*control)();
    const char* event;
    const char* myString;
  };
  const std::vector<Case> cases = {
      {"GamePlay2", &TouchTools::HomeButtonClick, "BackToGamePlay21", "BackToGamePlay2"},
      {"Gameplay1", &TouchTools::HomeButtonClick, "BackToGameplay11", "BackToGameplay1"},
      {"GamePlay3", &TouchTools::GameComplete, "NextLevel1", ""},
  };
  for (const Case& c : cases) {
    ControlsWorld s(c.scene);
    s.g.sv().CharacterSelect = 3;
    s.g.sv().SurgeryNumber = 2;
    s.g.sv().knifeBool = true;
    s.g.sv().oitmentOpacity = 0.5f;
    s.g.frames(3.2);
    ASSERT_FALSE(Exit::of(s.g.w).stopAtLoading);
    TouchTools* tools = s.tools;
    (tools->*c.control)();
    EXPECT_EQ(tools->myString, c.myString) << c.scene;
    EXPECT_TRUE(Exit::of(s.g.w).stopAtLoading) << c.scene;
    EXPECT_EQ(s.events(), std::vector<std::string>{c.event}) << c.scene;
    s.g.w.frame();
    EXPECT_EQ(s.g.w.sceneName(), "LevelSelection") << c.scene;
    EXPECT_EQ(s.g.sv().CharacterSelect, 3) << c.scene;
    EXPECT_EQ(s.g.sv().SurgeryNumber, 2) << c.scene;
    EXPECT_FALSE(s.g.sv().knifeBool) << c.scene;
    EXPECT_EQ(s.g.sv().oitmentOpacity, 0.f) << c.scene;
  }
}

// Restart starts the same screen over with the choice kept and the steps cleared; it leaves the back
// key as it was.
TEST(ScreenControls, RestartKeepsTheChoiceAndClearsTheSteps) {
  ControlsWorld s("GamePlay2");
  s.g.sv().CharacterSelect = 2;
  s.g.sv().SurgeryNumber = 2;
  s.g.sv().oitmentBool = true;
  s.g.sv().stichBool3 = true;
  s.g.sv().canStich2 = true;
  s.g.frames(3.2);
  s.tools->clockTime = 12;
  const bool locked = Exit::of(s.g.w).stopAtLoading;
  s.tools->RestartButtonClick();
  EXPECT_EQ(Exit::of(s.g.w).stopAtLoading, locked);
  s.g.w.frame();
  EXPECT_EQ(s.g.w.sceneName(), "GamePlay2");
  EXPECT_EQ(s.tools->clockTime, 60.f) << "a fresh screen";
  EXPECT_EQ(s.g.sv().CharacterSelect, 2);
  EXPECT_EQ(s.g.sv().SurgeryNumber, 2);
  EXPECT_FALSE(s.g.sv().oitmentBool);
  EXPECT_FALSE(s.g.sv().stichBool3);
  EXPECT_TRUE(s.g.sv().canStich1);
  EXPECT_FALSE(s.g.sv().canStich2);
  EXPECT_TRUE(s.events().empty());
}

// Only the two next buttons lead on, and the treatment state goes along unchanged. Any other name
// stays on the screen with the back key still working.
TEST(ScreenControls, NextButtonsLeadToTheFollowingScreen) {
  struct Case {
    const char* button;
    const char* loads;
  };
  for (const Case& c : {Case{"NextGameplay1", "GamePlay2"}, Case{"NextGameplay2", "GamePlay3"},
                        Case{"NextGamePlay2", "Gameplay1"}, Case{"HomeButton", "Gameplay1"}}) {
    ControlsWorld s("Gameplay1");
    s.g.sv().CharacterSelect = 3;
    s.g.sv().ToolAttach = true;
    s.g.sv().knifeBool = true;
    s.g.frames(3.2);
    Object& b = s.g.w.find(c.button) ? *s.g.w.find(c.button) : s.g.w.createObject(c.button);
    s.tools->NextButtonClick(b);
    const bool leaves = std::string(c.loads) != "Gameplay1";
    EXPECT_EQ(Exit::of(s.g.w).stopAtLoading, leaves) << c.button;
    s.g.w.frame();
    EXPECT_EQ(s.g.w.sceneName(), c.loads) << c.button;
    EXPECT_EQ(s.g.sv().CharacterSelect, 3) << c.button;
    EXPECT_TRUE(s.g.sv().ToolAttach) << c.button;
    EXPECT_TRUE(s.g.sv().knifeBool) << c.button;
  }
  ControlsWorld s;
  s.tools->NextButtonActive();
  EXPECT_TRUE(s.g.imageOn("NextGamePlay2"));
  EXPECT_FALSE(s.g.imageOn("NextGameplay2"));
}

}  // namespace
