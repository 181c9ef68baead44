// The splash screen, the loading bar, and the screen components as scene data declares them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/scene_loader.h"
#include "menus_world.h"

namespace {

using menus_test::MenuWorld;

// Looks the part up by name in the whole world, with the screen only giving access to that world,
// so a test should use each part name once. The result isn't checked: a missing object or one
// without an Image crashes here rather than failing an expectation.
float fillOf(eng::Object& screen, const char* part) { return screen.world().find(part)->get<eng::Image>()->fill(); }

// The splash shows its loading screen at once and loads build index 1 (the main menu) 3.65 s after its
// scene starts, however fast its bar fills.
TEST(Splash, LoadsTheMainMenuExactlyAfterItsWait) {
  // A bar that never fills, one full after 2.5 s and one full after 0.1 s: the load time has to be
  // the same for all three.
  for (float rate : {0.f, 0.4f, 10.f}) {
    SCOPED_TRACE(rate);
    MenuWorld m;
    eng::Object& loading = m.loadingScreen(rate);
    // The callback runs while the new object is still inactive, so the reference to the loading
    // screen is in place before the component wakes.
    menus_test::addWoken<game::SplashManager>(m.w(), "Splash",
                                              [&](game::SplashManager& s) { s.loading = eng::Ref(loading); });
    m.step();  // the scene starts
    const double started = m.now();
    EXPECT_TRUE(loading.activeSelf());
    m.runFor(10);
    // The MenuWorld constructor clears the record of its own Splash load, so only loads made by
    // the splash count. Running 10 s, well past the wait, would also reveal a repeated load. The
    // assertion stops the pass before loads[0] is read from an empty list.
    ASSERT_EQ(m.scenes.loads.size(), 1u);
    EXPECT_EQ(m.scenes.loads[0].scene, "MainMenu");
    // The tolerance is far below the 0.01 s frame, so a load one frame early or late fails.
    EXPECT_NEAR(m.scenes.loads[0].time - started, 3.65, 1e-6);
  }
}

// The bar fills at its rate in game time, both images together, and stays full; a frozen game or a
// switched-off bar stands still.
TEST(LoadingBar, FillsAtItsRateAndNeverBeyondFull) {
  struct Row {
    float rate;
    // Seconds until the bar is full, which is 1 / rate: 1 / 0.4 = 2.5 and 1 / 2 = 0.5.
    double fullAfter;
  };
  for (const Row& r : {Row{0.4f, 2.5}, Row{2.f, 0.5}}) {
    SCOPED_TRACE(r.rate);
    MenuWorld m;
    eng::Object& bar = m.loadingScreen(r.rate);
    bar.setActive(true);
    // Two frames short of full, the fill is about 0.992 at rate 0.4 and 0.96 at rate 2, both under
    // the limit checked next.
    m.runFor(r.fullAfter - 0.02);
    EXPECT_LT(fillOf(bar, "InjectionFill"), 0.999f);
    EXPECT_FLOAT_EQ(fillOf(bar, "InjectionFill"), fillOf(bar, "LoadingFill"));
    m.runFor(0.02);
    // The fill is built up in float steps, so it may miss 1 by a rounding error here. The exact
    // comparison after three more seconds shows that it ends at 1 and doesn't run past it.
    EXPECT_NEAR(fillOf(bar, "InjectionFill"), 1.f, 1e-4f);
    m.runFor(3);
    EXPECT_EQ(fillOf(bar, "InjectionFill"), 1.f);
    EXPECT_EQ(fillOf(bar, "LoadingFill"), 1.f);
  }
  MenuWorld m;
  eng::Object& bar = m.loadingScreen(0.4f);
  // loadingScreen leaves the object inactive. Were it filling, one second at 0.4 would show 0.4,
  // so 0 is a clear result.
  m.runFor(1);
  EXPECT_EQ(fillOf(bar, "LoadingFill"), 0.f) << "an inactive loading screen doesn't fill";
  bar.setActive(true);
  m.w().setTimeScale(0);
  // runFor counts real time, so it ends even though game time is frozen.
  m.runFor(1);
  EXPECT_EQ(fillOf(bar, "LoadingFill"), 0.f) << "the rate counts game time";
  // Game time runs again before isFill is cleared, leaving the flag as the only thing that can
  // hold the bar.
  m.w().setTimeScale(1);
  bar.get<game::loadingImg>()->isFill = false;
  m.runFor(1);
  EXPECT_EQ(fillOf(bar, "LoadingFill"), 0.f);
}

// Reset empties both images and sends the handle back to the start of its tween, which runs again;
// the bar then fills again at its rate, so it keeps pace with the handle.
TEST(LoadingBar, ResetStartsTheBarAndItsHandleAgain) {
  MenuWorld m;
  eng::Object& bar = m.loadingScreen(0.4f);
  eng::Object& handle = m.object("Handle", &bar);
  auto& tw = handle.add<eng::TweenPosition>();
  tw.from = {-300, 0, 0};
  tw.to = {300, 0, 0};
  // Matches the bar's 1 / 0.4 s, so handle and fill should reach their ends together.
  tw.duration = 2.5f;
  bar.get<game::loadingImg>()->injection_Handle = eng::Ref(handle);
  bar.setActive(true);
  m.runFor(3);
  // By 3 s the 2.5 s tween has finished and switched itself off. Without that state, the checks
  // after the reset would prove little.
  ASSERT_FALSE(tw.enabled());
  ASSERT_EQ(handle.localPosition().x, 300.f);
  // Called by name, the way a button binding in scene data names it. No frame runs before the next
  // four checks, so the reset must take effect within the call itself.
  ASSERT_TRUE(bar.get<game::loadingImg>()->callMethod("resetFilling"));
  EXPECT_EQ(fillOf(bar, "InjectionFill"), 0.f);
  EXPECT_EQ(fillOf(bar, "LoadingFill"), 0.f);
  EXPECT_EQ(handle.localPosition().x, -300.f);
  EXPECT_TRUE(tw.enabled());
  // Half the duration: the fill is 1.25 * 0.4 = 0.5 and the handle is at -300 + 600 * 0.5 = 0. The
  // tolerances allow about two frames, as one frame moves the fill by 0.004 and the handle by 2.4.
  m.runFor(1.25);
  EXPECT_NEAR(fillOf(bar, "LoadingFill"), 0.5f, 0.01f);
  EXPECT_NEAR(handle.localPosition().x, 0.f, 5.f);
}

// Every field and handler the screens offer scene data: a scene that sets the fields and binds each
// handler builds without an error and hands the values over.
TEST(ScreenKinds, FieldsAndHandlersComeFromSceneData) {
  MenuWorld m;
  // Objects refer to each other by name, and some names come before the object they mean:
  // Loading's fields name its own children. A handler added to a screen needs an entry here to be
  // covered, under "call" for a plain handler or "routine" for a coroutine.
  const auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Loading", "active": false, "components": [{"type": "loadingImg", "fields": {
      "injection_fillimg": "InjectionFill", "loadingFillimg": "LoadingFill", "value": 0.4, "isFill": true,
      "injection_Handle": "Handle"}}],
     "children": [{"name": "InjectionFill", "image": {"fill": 0}}, {"name": "LoadingFill", "image": {"fill": 0}},
                  {"name": "Handle", "components": [{"type": "TweenPosition", "fields": {"to": [300, 0]}}]},
                  {"name": "Reset", "button": {"onClick": [{"call": "loadingImg.resetFilling", "object": "Loading"}]}}]},
    {"name": "Splash", "components": [{"type": "SplashManager", "fields": {"loading": "Loading"}}]},
    {"name": "Character", "image": {}, "children": [{"name": "Shut", "image": {"on": false}}]},
    {"name": "Menu", "components": [{"type": "MainMenuScript", "fields": {
      "character": "Character", "loading": "Loading",
      "MORE_APPS_URL": "https://play.example.com/store/apps/dev?id=doctor-games",
      "RateApp_URL": "https://play.example.com/store/apps/details?id=com.doctorgames.babydoctor",
      "PrivacyPolicy": "https://doctor-game.example.com/privacy-policy"}}]},
    {"name": "Selection", "components": [{"type": "SelectionScipt", "fields": {"loading": "Loading"}}]},
    {"name": "MenuButtons", "button": {"onClick": [
      {"call": "MainMenuScript.playButtonClick", "object": "Menu"}, {"call": "MainMenuScript.MoreApps", "object": "Menu"},
      {"call": "MainMenuScript.RateApp", "object": "Menu"}, {"call": "MainMenuScript.PrivacyClicked", "object": "Menu"},
      {"call": "MainMenuScript.TweenAnim", "object": "Menu"}, {"call": "MainMenuScript.ClickEnable", "object": "Menu"},
      {"call": "MainMenuScript.LoadLevelSelection", "object": "Menu"},
      {"call": "MainMenuScript.eyeCloseAnimation1", "object": "Menu"},
      {"call": "MainMenuScript.eyeCloseAnimation2", "object": "Menu"},
      {"call": "MainMenuScript.ToggleEyes", "object": "Menu"},
      {"call": "MainMenuScript.DestoryTween", "object": "Menu", "arg": "Handle"},
      {"routine": "MainMenuScript.EyesAnim1", "object": "Menu"}, {"routine": "MainMenuScript.EyesAnim2", "object": "Menu"}]}},
    {"name": "SelectionButtons", "button": {"onClick": [
      {"call": "SelectionScipt.RightArrowButton", "object": "Selection"},
      {"call": "SelectionScipt.LeftArrowButton", "object": "Selection"},
      {"call": "SelectionScipt.LoadLevel", "object": "Selection"},
      {"call": "SelectionScipt.backButton", "object": "Selection"},
      {"call": "SelectionScipt.settingBtnClick", "object": "Selection"},
      {"call": "SelectionScipt.settigAnimFinish", "object": "Selection"},
      {"call": "SelectionScipt.musicButton", "object": "Selection"},
      {"call": "SelectionScipt.SoundButton", "object": "Selection"},
      {"call": "SelectionScipt.eyeCloseAnimation", "object": "Selection"},
      {"call": "SelectionScipt.DiseaseCome", "object": "Selection"},
      {"call": "SelectionScipt.ShowInterstitial", "object": "Selection"},
      {"routine": "SelectionScipt.EyesAnim", "object": "Selection"}]}}]})");
  eng::SceneLoader loader(DG_TEST_ASSETS, m.a.log);
  std::vector<std::string> errors;
  m.w().setBuilding(true);
  EXPECT_TRUE(loader.buildFrom(m.w(), doc, "Menus.json", errors));
  m.w().setBuilding(false);
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Loading is declared inactive, and find has to return it all the same.
  auto& bar = *m.w().find("Loading")->get<game::loadingImg>();
  EXPECT_EQ(bar.injection_fillimg.get(), m.w().find("InjectionFill"));
  EXPECT_EQ(bar.loadingFillimg.get(), m.w().find("LoadingFill"));
  EXPECT_EQ(bar.injection_Handle.get(), m.w().find("Handle"));
  EXPECT_FLOAT_EQ(bar.value, 0.4f);
  EXPECT_TRUE(bar.isFill);
  EXPECT_EQ(m.w().find("Splash")->get<game::SplashManager>()->loading.get(), m.w().find("Loading"));
  auto& menu = *m.w().find("Menu")->get<game::MainMenuScript>();
  EXPECT_EQ(menu.character.get(), m.w().find("Character"));
  EXPECT_EQ(menu.PrivacyPolicy, "https://doctor-game.example.com/privacy-policy");
  EXPECT_EQ(m.w().find("Selection")->get<game::SelectionScipt>()->loading.get(), m.w().find("Loading"));
}

}  // namespace
