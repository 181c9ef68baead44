// The screens around the treatment as shipped: the splash, the main menu and the patient selection,
// played from the first frame through the pointer only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/io/scene_loader.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/screens/exit.h"
#include "game/screens/main_menu_script.h"
#include "game/screens/selection_scipt.h"
#include "tests/e2e/screen_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using game::SelectionScipt;

// The consent question already answered on an earlier run.
constexpr const char* kAnswered = R"({"showConsent": 1, "setConsent": 0})";
constexpr double kFrameSlack = 3.0 / 60;

class Flow : public dg_test::ScreenTest {
 protected:
  double waitForScene(const std::string& name, double timeout = 30) {
    return waitUntil([&] { return scene() == name; }, "the scene " + name, timeout);
  }
  game::MainMenuScript& menu() { return *s_->world().findComponent<game::MainMenuScript>(); }
  SelectionScipt& selection() { return *s_->world().findComponent<SelectionScipt>(); }
  // From the first frame to the selection screen, the consent answered on an earlier run.
  void toSelection() {
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt, kAnswered));
    waitForScene("MainMenu");
    waitUntil([&] { return !menu().playClick; }, "the play button to be armed");
    tap("PlayButton");
    waitForScene("LevelSelection", 10);
    frame();
  }
  // Whether the ailment label that is in (standing at the end of its tween) is that of the ailment drawn.
  void expectLabelOfTheDrawnAilment() {
    for (int a = 1; a <= 2; ++a) {
      auto* t = need("DiseaseText" + std::to_string(a)).get<eng::TweenPosition>();
      ASSERT_NE(t, nullptr);
      EXPECT_FALSE(t->enabled());
      EXPECT_EQ(t->factor() >= 1, a == sv().SurgeryNumber) << "DiseaseText" << a;
    }
    // The card on display is drawn in the skin of the patient beside it, whatever the browsing did.
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(active("DiseaseLook" + std::to_string(sv().SurgeryNumber) + "_" + std::to_string(n)),
                n == selection().characterNo)
          << "the card beside patient " << selection().characterNo << ", look " << n;
  }
  void settle() { waitSeconds(1.5); }
};

TEST_F(Flow, SplashLoadsTheMenuAfterItsTimeCountedInGameTimeWhileTheConsentDialogHoldsIt) {
  ASSERT_NO_FATAL_FAILURE(open(std::nullopt));
  waitSeconds(0.2);
  ASSERT_TRUE(active("ConsentDialog"));
  EXPECT_TRUE(active("Loading")) << "the splash shows its loading screen";
  waitSeconds(6);  // the dialog holds the game: game time stands still
  EXPECT_EQ(scene(), "Splash");
  const double heldFor = s_->world().clock().realTime;
  tap("ConsentNo");
  EXPECT_FALSE(active("ConsentDialog"));
  waitForScene("MainMenu");
  EXPECT_NEAR(now(), 3.65, kFrameSlack) << "game time from the splash start to the menu";
  EXPECT_GT(s_->world().clock().realTime, heldFor + 3.6);
}

TEST_F(Flow, MenuPlayOnlySoundsUntilArmedThenLeavesOnceForTheSelection) {
  ASSERT_NO_FATAL_FAILURE(open(std::nullopt, kAnswered));
  waitForScene("MainMenu");
  played("buttonSound");
  // The play button rises into place; pressed on its way it only sounds.
  waitUntil([&] { return active("PlayButton") && at("PlayButton").y > -300; }, "the play button to show");
  ASSERT_TRUE(menu().playClick);
  tap("PlayButton");
  frame();
  EXPECT_EQ(played("buttonSound"), 1);
  EXPECT_TRUE(imageOn("PlayButton")) << "a press before the button is armed does nothing else";
  waitUntil([&] { return !menu().playClick; }, "the play button to be armed");

  // Two quick presses (the second one delivered before the button is gone): both sound, the menu leaves
  // once.
  tap("PlayButton");
  const double pressed = now();
  EXPECT_TRUE(need("PlayButton").get<eng::Button>()->click());
  frame();
  EXPECT_EQ(played("buttonSound"), 2);
  EXPECT_FALSE(imageOn("PlayButton"));
  waitForScene("LevelSelection", 10);
  EXPECT_NEAR(now() - pressed, 2.5 + 2.5 + 1, kFrameSlack) << "from the press to the selection screen";
  const auto events = analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "MainMenuEvents"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "LevelDesignEvents"), 1);
}

TEST_F(Flow, ArrowsStopAtTheEndsSilentlyAndTheLabelShownIsAlwaysTheDrawnAilment) {
  ASSERT_NO_FATAL_FAILURE(toSelection());
  settle();
  played("buttonSound");
  expectLabelOfTheDrawnAilment();
  tap("LeftArrow");
  frame();
  EXPECT_EQ(selection().characterNo, 1);
  EXPECT_EQ(played("buttonSound"), 0) << "the left arrow at patient 1 makes no sound";
  for (int n = 2; n <= 3; ++n) {
    tap("RightArrow");
    settle();
    EXPECT_EQ(selection().characterNo, n);
    expectLabelOfTheDrawnAilment();
    EXPECT_TRUE(active("Character" + std::to_string(n)));
  }
  EXPECT_EQ(played("buttonSound"), 2);
  tap("RightArrow");
  frame();
  EXPECT_EQ(selection().characterNo, 3);
  EXPECT_EQ(played("buttonSound"), 0) << "the right arrow at patient 3 makes no sound";
  // Quick presses back and forth: whatever the draws, the label that settles is the drawn one.
  for (const char* arrow : {"LeftArrow", "RightArrow", "LeftArrow", "LeftArrow"}) {
    tap(arrow);
    frames(4);
  }
  settle();
  EXPECT_EQ(selection().characterNo, 1);
  expectLabelOfTheDrawnAilment();
}

TEST_F(Flow, SelectionPlayLoadsTheCheckUpAfterItsLoadingWithTheLevelSetRightBefore) {
  ASSERT_NO_FATAL_FAILURE(toSelection());
  settle();
  tap("RightArrow");
  settle();
  const int ailment = sv().SurgeryNumber;
  ASSERT_EQ(SelectionScipt::of(world()).levelNo, 0);
  tap("SelectionPlay");
  const double pressed = now() - 1.0 / 60;
  EXPECT_TRUE(active("Loading"));
  EXPECT_EQ(sv().CharacterSelect, 2);
  waitUntil([&] { return now() - pressed >= 3.7; }, "the loading to be nearly over");
  EXPECT_EQ(SelectionScipt::of(world()).levelNo, 0) << "the level is set only right before the check-up loads";
  EXPECT_EQ(scene(), "LevelSelection");
  waitForScene("Gameplay1", 2);
  EXPECT_NEAR(now() - pressed, 2.75 + 1, kFrameSlack);
  EXPECT_EQ(SelectionScipt::of(world()).levelNo, 1);
  EXPECT_EQ(sv().SurgeryNumber, ailment);
}

TEST_F(Flow, BackButtonReturnsToTheMenuWithItsOwnMusicEvenWithoutThePartnerObjects) {
  ASSERT_NO_FATAL_FAILURE(toSelection());
  ASSERT_EQ(s_->world().find("AdPartnerTracker"), nullptr);
  eng::Object* music = s_->world().find("BackgroundMusic");
  ASSERT_NE(music, nullptr);
  const eng::Ref before = music->ref();
  tap("SelectionBack");
  waitForScene("MainMenu", 2);
  frame();
  EXPECT_FALSE(before.get()) << "the music object of the earlier visit is gone";
  int musics = 0;
  s_->world().forEachObject([&](eng::Object& o) { musics += o.name() == "BackgroundMusic"; });
  EXPECT_EQ(musics, 1) << "the menu brings its own";
  EXPECT_TRUE(game::Exit::of(world()).stopAtLoading) << "the back key stays locked while the menu starts";
}

TEST_F(Flow, SelectionHomeButtonFoldsOutAndLeadsBackToTheMenu) {
  ASSERT_NO_FATAL_FAILURE(toSelection());
  settle();
  tap("SettingButton");
  waitSeconds(0.8);
  tap("HomeButton");
  waitForScene("MainMenu", 2);
}

// The game goes through the scenes in build order; a name that a screen looks up must be held by that
// screen or by the long-lived objects of the screens before it.
TEST(FlowCheck, ANameOnlyALaterScreenHoldsIsReported) {
  dg_test::TempDir assets("flow-check");
  std::filesystem::copy(DG_TEST_ASSETS, assets.path, std::filesystem::copy_options::recursive);
  // Move the music object from the main menu to the last screen.
  auto rewrite = [&](const std::string& scene, auto edit) {
    const auto file = assets.path / "scenes" / (scene + ".json");
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
    edit(doc["objects"]);
    std::ofstream(file) << doc.dump();
  };
  nlohmann::json music;
  rewrite("MainMenu", [&](nlohmann::json& objs) {
    for (auto it = objs.begin(); it != objs.end(); ++it)
      if ((*it)["name"] == "BackgroundMusic") {
        music = *it;
        objs.erase(it);
        break;
      }
  });
  ASSERT_FALSE(music.is_null());
  rewrite("GamePlay3", [&](nlohmann::json& objs) { objs.push_back(music); });

  eng::Log log;
  log.setQuiet(true);
  app::Options o;
  o.assets = assets.path;
  o.dataDir = assets.path / "data";
  o.quiet = true;
  app::Session s(o);
  const auto errors = s.loader().check(s.world());
  auto reported = [&](const std::string& scene) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(scene + ".json") != std::string::npos && e.find("'BackgroundMusic'") != std::string::npos;
    });
  };
  EXPECT_TRUE(reported("MainMenu"));
  EXPECT_TRUE(reported("LevelSelection"));
  EXPECT_TRUE(reported("GamePlay2"));
  EXPECT_FALSE(reported("GamePlay3")) << "the screen that holds it";
}

}  // namespace
