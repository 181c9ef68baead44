// The controls every treatment screen carries (settings panel, music, restart, pause and exit popups, the
// next control), the same on each screen as shipped, driven through the pointer and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "game/screens/exit.h"
#include "game/screens/selection_scipt.h"
#include "tests/e2e/screen_fixture.h"

namespace {

using eng::Object;

struct Screen {
  const char* scene;
  const char* next;        // the control that leads on
  const char* nextScene;   // where it leads
};

class TreatmentControls : public dg_test::ScreenTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(startScene(GetParam().scene, 3, 2)); }
  bool exitPopupUp() { return active("ExitPopupParent"); }
  bool pausePopupUp() { return active("PausePopupParent"); }
  float timeScale() { return s_->world().timeScale(); }
  // Some step flags of every screen, as a treatment in progress leaves them.
  void setSomeFlags() {
    sv().ToolAttach = true;
    sv().oitmentBool = true;
    sv().knifeBool = true;
    sv().YellowMedicineAlpha = 0.5f;
    sv().canStich2 = true;
  }
  bool flagsCleared() {
    return !sv().ToolAttach && !sv().oitmentBool && !sv().knifeBool && sv().YellowMedicineAlpha == 0 && !sv().canStich2 &&
           sv().canStich1;
  }
  // Brings the screen's next control up as its last step would (the game-complete control comes as an
  // object of its own once the treatment is counted).
  void showNext() {
    Object& next = need(GetParam().next);
    next.setActive(true);
    game::imageOn(next);
    waitSeconds(0.5);
  }
  bool flagsKept() {
    return sv().ToolAttach && sv().oitmentBool && sv().knifeBool && sv().YellowMedicineAlpha == 0.5f && sv().canStich2;
  }
  void expectChoiceKept() {
    EXPECT_EQ(sv().CharacterSelect, 3);
    EXPECT_EQ(sv().SurgeryNumber, 2);
  }
};

TEST_P(TreatmentControls, BackKeyWorksOnlyAfterTheStartDelayAndNotWhileLeaving) {
  waitSeconds(2.8);
  back();
  EXPECT_FALSE(exitPopupUp()) << "the back key is dead for the first seconds of a screen";
  waitSeconds(0.3);
  back();
  EXPECT_TRUE(exitPopupUp());
  waitSeconds(0.3);
  EXPECT_EQ(timeScale(), 0) << "the exit popup holds the game";
  tap("NoButton");
  EXPECT_EQ(timeScale(), 1) << "no lets the game run again at once";
  waitSeconds(0.25);
  EXPECT_FALSE(exitPopupUp());

  // Leaving for the next screen locks the back key for the load.
  showNext();
  tap(GetParam().next);
  back();
  EXPECT_FALSE(exitPopupUp());
}

TEST_P(TreatmentControls, PauseThenBackThenNoKeepsTheGamePausedUntilResume) {
  waitSeconds(3.2);
  tap("PauseButton");
  waitSeconds(0.3);
  ASSERT_TRUE(pausePopupUp());
  EXPECT_EQ(timeScale(), 0);
  back();
  ASSERT_TRUE(exitPopupUp()) << "the back key opens the exit popup over the pause popup";
  waitSeconds(0.3);  // it pops up
  tap("NoButton");
  waitSeconds(0.4);  // real time: game time stands still
  EXPECT_TRUE(exitPopupUp());
  waitSeconds(0.15);
  EXPECT_FALSE(exitPopupUp()) << "closed 0.5 s of real time after no";
  EXPECT_EQ(timeScale(), 0) << "the game stays paused under the pause popup";
  EXPECT_TRUE(pausePopupUp());

  tap("ResumeButton");
  EXPECT_EQ(timeScale(), 1);
  const std::string resume = "Resume" + std::to_string(game::SelectionScipt::of(world()).levelNo);
  waitSeconds(0.45);
  auto events = analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), resume), 0);
  waitSeconds(0.1);
  events = analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), resume), 1) << "logged 0.5 s after resume";
  EXPECT_FALSE(pausePopupUp());
}

TEST_P(TreatmentControls, PauseHomeGoesToTheSelectionRunningWithFlagsClearedAndTheChoiceKept) {
  setSomeFlags();
  tap("PauseButton");
  waitSeconds(0.3);
  ASSERT_EQ(timeScale(), 0);
  tap("PauseHomeButton");
  waitUntil([&] { return scene() == "LevelSelection"; }, "the selection screen");
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(flagsCleared());
  EXPECT_EQ(sv().CharacterSelect, 3);
}

TEST_P(TreatmentControls, RestartReloadsTheScreenClearedAndNextLeadsOnKeepingEveryFlag) {
  setSomeFlags();
  tap("RestartButton");
  frame();
  EXPECT_EQ(scene(), GetParam().scene);
  EXPECT_TRUE(flagsCleared());
  expectChoiceKept();

  setSomeFlags();
  showNext();
  played("buttonSound");
  tap(GetParam().next);
  frame();
  EXPECT_EQ(scene(), GetParam().nextScene);
  frame();
  EXPECT_EQ(played("buttonSound"), 1) << "the sound of the button that left the screen is heard on the next";
  if (std::string(GetParam().next) == "GameCompleteButton") {
    EXPECT_TRUE(flagsCleared()) << "the treatment is over";
    EXPECT_EQ(sv().CharacterSelect, 3) << "the selection draws a new ailment, the patient stays";
  } else {
    EXPECT_TRUE(flagsKept());
    expectChoiceKept();
  }
}

TEST_P(TreatmentControls, SettingsPanelIgnoresPressesWhileItMoves) {
  auto& setting = *need("SettingButton").get<eng::Button>();
  const eng::Vec3 home0 = need("HomeButton").localPosition();
  tap("SettingButton");
  EXPECT_FALSE(setting.interactable());
  waitSeconds(0.3);
  tap("SettingButton");  // while it unfolds: ignored
  waitSeconds(0.5);
  EXPECT_TRUE(setting.interactable());
  EXPECT_EQ(need("HomeButton").localPosition(), (eng::Vec3{0, -100, 0})) << "unfolded once";
  EXPECT_EQ(need("SoundButton").localPosition(), (eng::Vec3{0, -200, 0}));
  tap("SettingButton");
  waitSeconds(0.8);
  EXPECT_EQ(need("HomeButton").localPosition(), home0) << "folded back";
}

INSTANTIATE_TEST_SUITE_P(EveryTreatmentScreen, TreatmentControls,
                         ::testing::Values(Screen{"Gameplay1", "NextGameplay1", "GamePlay2"},
                                           Screen{"GamePlay2", "NextGameplay2", "GamePlay3"},
                                           Screen{"GamePlay3", "GameCompleteButton", "LevelSelection"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// With the music switched off on an earlier run, every screen from the menu on starts with it paused and
// the selection and treatment screens show the off sprite.
class MusicSwitchedOff : public dg_test::ScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicSwitchedOff, ScreenStartsWithTheMusicPausedAndTheOffSprite) {
  const std::string scene = GetParam();
  ASSERT_NO_FATAL_FAILURE(open(scene, R"({"showConsent": 1, "Music": 1})"));
  frames(2);
  auto* music = s_->world().find("BackgroundMusic")->get<eng::AudioSource>();
  EXPECT_FALSE(music->isPlaying());
  if (scene != "MainMenu")
    EXPECT_EQ(game::imageOf(need("SoundButton"))->sprite(), "Pelu_UI/2- Selection Screen/sound_off_button");
}

INSTANTIATE_TEST_SUITE_P(FromTheMenuOn, MusicSwitchedOff,
                         ::testing::Values("MainMenu", "LevelSelection", "Gameplay1", "GamePlay2", "GamePlay3"));

}  // namespace
