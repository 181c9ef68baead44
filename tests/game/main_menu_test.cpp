// The main menu: its start, the play button's way into the patient selection, the web pages and the
// character's eyes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/field_context.h"
#include "game/common/scene_helpers.h"
#include "menus_world.h"

namespace {

using game::MainMenuScript;
using menus_test::MenuWorld;

constexpr const char* kStorePage = "https://play.example.com/store/apps/dev?id=doctor-games";
constexpr const char* kAppPage = "https://play.example.com/store/apps/details?id=com.doctorgames.babydoctor";
constexpr const char* kPolicyPage = "https://doctor-game.example.com/privacy-policy";

// The main menu's scene: the entry tweens preset and disabled, the banner's ad stack, the music playing
// as the scene brings it, the loading screen, the exit popup and the menu with its buttons.
struct MenuScene {
  MenuWorld m;
  eng::AudioSource* music = nullptr;
  eng::Object* loading = nullptr;
  eng::Object* character = nullptr;
  MainMenuScript* menu = nullptr;

  explicit MenuScene(const std::map<std::string, int>& stored = {})
      : m(R"({"formats": {"interstitial": {"fill": false}}})", stored) {
    m.addAdStack();
    m.soundEffects();
    music = &m.music();
    for (const char* name : {"PlayButton", "MoreApp", "RateApp"}) {
      auto& tw = m.imageObject(name).add<eng::TweenPosition>();
      tw.from = {0, -600, 0};
      tw.to = {0, -260, 0};
      tw.duration = 0.4f;
      tw.setEnabled(false);
    }
    m.imageObject("logo").setLocalPosition({0, 166, 0});
    m.imageObject("MoreAppsButton").setLocalPosition({-392, -260, 0});
    m.imageObject("RateAppButton").setLocalPosition({392, -260, 0});
    m.imageObject("Privacy");
    auto& bg = m.imageObject("Bg").add<eng::TweenPosition>();
    bg.to = {0, 800, 0};
    bg.setEnabled(false);
    m.imageObject("eyesClose1", false);
    m.imageObject("eyesClose2", false);
    character = &m.imageObject("Character");
    m.imageObject("CharacterEyesShut", false, character);
    loading = &m.loadingScreen();
    m.exitPopup(true);
    eng::Object& o = m.object("MainMenu");
    o.setActive(false);
    menu = &o.add<MainMenuScript>();
    menu->loading = eng::Ref(*loading);
    menu->character = eng::Ref(*character);
    menu->MORE_APPS_URL = kStorePage;
    menu->RateApp_URL = kAppPage;
    menu->PrivacyPolicy = kPolicyPage;
    m.button(*m.w().find("PlayButton"), o, "MainMenuScript", "playButtonClick");
    m.button(*m.w().find("MoreApp"), o, "MainMenuScript", "MoreApps");
    m.button(*m.w().find("RateApp"), o, "MainMenuScript", "RateApp");
    m.button(*m.w().find("Privacy"), o, "MainMenuScript", "PrivacyClicked");
    o.setActive(true);
    m.step();  // the scene starts
    m.buttonSounds();
  }
  bool tweenOn(const char* name) { return m.w().find(name)->get<eng::TweenPosition>()->enabled(); }
};

// The banner shows at once, the buttons slide in half a second after the start, the play button is not
// armed, and the stored music state is applied to the music alone.
TEST(MainMenu, StartShowsTheBannerSlidesTheButtonsInAndAppliesTheMusicState) {
  struct Row {
    std::optional<int> stored;
    bool playing;
  };
  for (const Row& r : {Row{std::nullopt, true}, Row{0, true}, Row{1, false}, Row{2, true}}) {
    SCOPED_TRACE(r.stored ? std::to_string(*r.stored) : "none");
    std::map<std::string, int> stored;
    if (r.stored) stored["Music"] = *r.stored;
    MenuScene s(stored);
    EXPECT_EQ(s.music->isPlaying(), r.playing);
    EXPECT_TRUE(s.menu->playClick);
    s.m.runFor(0.48);
    EXPECT_FALSE(s.tweenOn("PlayButton"));
    s.m.runFor(0.03);
    for (const char* b : {"PlayButton", "MoreApp", "RateApp"}) EXPECT_TRUE(s.tweenOn(b)) << b;
    s.m.runFor(0.5);
    EXPECT_EQ(s.m.a.sims.visibleBanners().size(), 1u);
    EXPECT_EQ(s.m.buttonSounds(), 0u);
  }
}

TEST(MainMenu, PlayBeforeTheSceneArmsItOnlySounds) {
  MenuScene s;
  s.m.runFor(1);
  EXPECT_TRUE(s.m.click("PlayButton"));
  s.m.runFor(8);
  EXPECT_EQ(s.m.buttonSounds(), 1u);
  EXPECT_TRUE(game::imageIsOn(*s.m.w().find("PlayButton")));
  EXPECT_EQ(s.m.w().find("logo")->get<eng::TweenPosition>(), nullptr);
  EXPECT_FALSE(s.tweenOn("Bg"));
  EXPECT_FALSE(s.loading->activeSelf());
  EXPECT_TRUE(s.m.scenes.loads.empty());
  EXPECT_TRUE(s.m.events().empty());
  EXPECT_EQ(s.m.interstitialShows(), 0u);
}

// Armed, play sends the buttons away; 2.5 s later the back key is locked and the loading screen shows,
// 2.5 s after that the LOADING_1 interstitial is asked for, and 1 s later "LevelSelection" loads. A second
// press right after the first only sounds.
TEST(MainMenu, PlayLeadsToThePatientSelectionThroughTheLoadingScreen) {
  MenuScene s;
  s.m.runFor(4);  // the back key opens 3 s after the start
  ASSERT_FALSE(game::Exit::stopAtLoading);
  ASSERT_TRUE(s.menu->callMethod("ClickEnable"));
  const double pressed = s.m.now();
  EXPECT_TRUE(s.m.click("PlayButton"));
  s.m.step();
  EXPECT_TRUE(s.m.click("PlayButton"));
  s.m.step();
  EXPECT_EQ(s.m.buttonSounds(), 2u) << "both presses sound";

  EXPECT_FALSE(game::imageIsOn(*s.m.w().find("PlayButton")));
  struct Leave {
    const char* name;
    eng::Vec3 from, to;
    float duration;
  };
  for (const Leave& l : {Leave{"logo", {0, 166, 0}, {0, 550, 0}, 0.5f},
                         Leave{"MoreAppsButton", {-392, -260, 0}, {-750, -260, 0}, 0.3f},
                         Leave{"RateAppButton", {392, -260, 0}, {750, -260, 0}, 0.3f}}) {
    SCOPED_TRACE(l.name);
    eng::Object& o = *s.m.w().find(l.name);
    ASSERT_EQ(o.getAll<eng::TweenPosition>().size(), 1u) << "one tween however many presses";
    const auto& tw = *o.get<eng::TweenPosition>();
    EXPECT_EQ(tw.from, l.from);
    EXPECT_EQ(tw.to, l.to);
    EXPECT_EQ(tw.duration, l.duration);
    EXPECT_EQ(tw.delay, 0.f);
    EXPECT_EQ(tw.easing, eng::Ease::Linear);
    EXPECT_TRUE(tw.ignoreTimeScale);
  }
  eng::TweenPosition& bg = *s.m.w().find("Bg")->get<eng::TweenPosition>();
  EXPECT_TRUE(bg.enabled());
  EXPECT_EQ(bg.easing, eng::Ease::BounceIn);

  s.m.runUntil(pressed + 2.49);
  EXPECT_EQ(s.m.w().find("logo")->localPosition(), (eng::Vec3{0, 550, 0}));
  EXPECT_FALSE(s.loading->activeSelf());
  EXPECT_FALSE(game::Exit::stopAtLoading);
  EXPECT_TRUE(s.m.events().empty());
  s.m.runUntil(pressed + 2.5);
  EXPECT_TRUE(s.loading->activeSelf());
  EXPECT_TRUE(game::Exit::stopAtLoading) << "the back key is locked for the load";
  s.m.step();
  EXPECT_EQ(s.m.buttonSounds(), 1u);

  s.m.runFor(5);
  ASSERT_EQ(s.m.scenes.loads.size(), 1u);
  EXPECT_EQ(s.m.scenes.loads[0].scene, "LevelSelection");
  EXPECT_NEAR(s.m.scenes.loads[0].time - pressed, 6.0, 1e-6);
  ASSERT_TRUE(s.m.whenEvent("MainMenuEvents"));
  EXPECT_NEAR(*s.m.whenEvent("MainMenuEvents") - pressed, 2.5, 1e-6);
  ASSERT_TRUE(s.m.when("mediation", "showInterstitial", "MidScene1"));
  EXPECT_NEAR(*s.m.when("mediation", "showInterstitial") - pressed, 5.0, 1e-6);
  EXPECT_EQ(s.m.interstitialShows(), 1u);
  EXPECT_NEAR(*s.m.whenEvent("LevelDesignEvents") - pressed, 6.0, 1e-6) << "logged with the load";
  EXPECT_EQ(s.m.events(),
            (std::vector<std::string>{"MainMenuEvents ButtonClick=Play", "LevelDesignEvents ButtonClick=CharacterSelect"}));
  EXPECT_TRUE(game::Exit::stopAtLoading);
}

// The store buttons sound and open their pages; the privacy page opens without a sound. The addresses
// come from the scene and must be web addresses.
TEST(MainMenu, WebPagesOpenFromTheSceneAddresses) {
  MenuScene s;
  EXPECT_TRUE(s.m.click("MoreApp"));
  EXPECT_TRUE(s.m.click("RateApp"));
  s.m.step();
  EXPECT_EQ(s.m.buttonSounds(), 2u);
  EXPECT_TRUE(s.m.click("Privacy"));
  s.m.step();
  EXPECT_EQ(s.m.buttonSounds(), 0u);
  EXPECT_EQ(s.m.a.platform.openedUrls, (std::vector<std::string>{kStorePage, kAppPage, kPolicyPage}));
  EXPECT_EQ(game::AdNetworkID_Android::MORE_APPS_URL, kStorePage);
  EXPECT_EQ(game::AdNetworkID_Android::RateApp_URL, kAppPage);

  for (const char* field : {"MORE_APPS_URL", "RateApp_URL", "PrivacyPolicy"}) {
    for (const char* value : {"market://details?id=com.doctorgames", "", "https://"}) {
      SCOPED_TRACE(std::string(field) + " " + value);
      std::vector<std::string> errors;
      eng::FieldContext ctx(s.m.w(), "MainMenu.json", errors);
      MainMenuScript::typeInfo().fields.at(field)(*s.menu, nlohmann::json(value), ctx);
      EXPECT_EQ(errors.size(), 1u);
    }
    std::vector<std::string> errors;
    eng::FieldContext ctx(s.m.w(), "MainMenu.json", errors);
    MainMenuScript::typeInfo().fields.at(field)(*s.menu, nlohmann::json(kPolicyPage), ctx);
    EXPECT_TRUE(errors.empty()) << field;
    // The notice that comes with the game is a privacy page, and no store page.
    std::vector<std::string> pageErrors;
    eng::FieldContext pageCtx(s.m.w(), "MainMenu.json", pageErrors);
    MainMenuScript::typeInfo().fields.at(field)(*s.menu, nlohmann::json("privacy.html"), pageCtx);
    EXPECT_EQ(pageErrors.empty(), std::string(field) == "PrivacyPolicy") << field;
  }
}

// Each blink closes its eyes 0.5 s after it is called, for 0.3 s; ToggleEyes swaps the character's
// open and closed images; DestoryTween takes an object's position tween away.
TEST(MainMenu, CharacterBlinksAndTogglesItsEyes) {
  for (const char* which : {"1", "2"}) {
    SCOPED_TRACE(which);
    MenuScene s;
    const std::string eyes = std::string("eyesClose") + which;
    const std::string other = std::string("eyesClose") + (which[0] == '1' ? "2" : "1");
    ASSERT_TRUE(s.menu->callMethod(std::string("eyeCloseAnimation") + which));
    s.m.runFor(0.49);
    EXPECT_FALSE(game::imageIsOn(*s.m.w().find(eyes)));
    s.m.runFor(0.02);
    EXPECT_TRUE(game::imageIsOn(*s.m.w().find(eyes)));
    EXPECT_FALSE(game::imageIsOn(*s.m.w().find(other)));
    s.m.runFor(0.3);
    EXPECT_FALSE(game::imageIsOn(*s.m.w().find(eyes)));
  }
  MenuScene s;
  eng::Object& shut = *s.m.w().find("CharacterEyesShut");
  ASSERT_TRUE(s.menu->callMethod("ToggleEyes"));
  EXPECT_FALSE(game::imageIsOn(*s.character));
  EXPECT_TRUE(game::imageIsOn(shut));
  ASSERT_TRUE(s.menu->callMethod("ToggleEyes"));
  EXPECT_TRUE(game::imageIsOn(*s.character));
  EXPECT_FALSE(game::imageIsOn(shut));

  eng::Object& bg = *s.m.w().find("Bg");
  ASSERT_TRUE(s.menu->callMethod("DestoryTween", &bg));
  EXPECT_EQ(bg.get<eng::TweenPosition>(), nullptr);
}

}  // namespace
