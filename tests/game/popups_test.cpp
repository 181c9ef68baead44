// The exit and pause popups: the back-key lock around scene loads, freezing and unfreezing the game,
// the closing waits in game and real time, and what they report.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads_fixture.h"
#include "engine/builtins.h"
#include "game/analytics/events.h"
#include "game/screens/popups.h"
#include "game/screens/selection_scipt.h"
#include "game/state/static_variables.h"
#include "popup_objects.h"

namespace {

using game::Exit;
using game::Services;
using game::StaticVariables;
using popup_test::Popups;

bool isTreatment(const std::string& scene) { return scene == "Gameplay1" || scene == "GamePlay2" || scene == "GamePlay3"; }

// A world whose scenes each hold the popups (the pause popup on the treatment screens), with the
// simulated services for the ad placements and the analytics events. Level 1 is under way.
struct PopupWorld {
  popup_test::Scenes scenes;
  ads_test::AdsWorld a;
  Popups p;

  explicit PopupWorld(const std::string& scene = "GamePlay2") {
    eng::installBuiltIns(a.w);
    game::registerPopups(a.w);
    game::SelectionScipt::of(a.w).levelNo = 1;
    Services::of(a.w).analytics = &a.sims.analytics();
    scenes.build = [this](const std::string& name) { p = Popups::build(a.w, name == "MainMenu", isTreatment(name)); };
    a.w.setSceneProvider(&scenes);
    EXPECT_TRUE(a.w.loadSceneNow(scene));
    a.step();
  }
  PopupWorld(const PopupWorld&) = delete;
  PopupWorld& operator=(const PopupWorld&) = delete;

  void back() {
    a.w.queueInput({eng::InputEvent::Type::Back});
    a.step();
  }
  void key(char k) {
    a.w.queueInput({eng::InputEvent::Type::Key, 0, 0, k});
    a.step();
  }
  // Runs until `seconds` of real time have passed since the scene started.
  void until(double seconds) { a.runFor(seconds - a.now()); }
  float timeScale() const { return a.w.timeScale(); }
  // Logged analytics events with the real time they arrived.
  std::vector<std::pair<std::string, double>> events() const {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& r : a.sims.recordsNamed("analytics", "logEvent")) out.emplace_back(r.args.value("event", ""), r.time);
    return out;
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> out;
    for (auto& [name, t] : events()) out.push_back(name);
    return out;
  }
};

TEST(ExitPopup, BackKeyWorksOnlyAfterTheSceneDelayAndFreezesTheGameAFrameLater) {
  PopupWorld s;
  EXPECT_FALSE(s.p.exitButton->activeSelf()) << "the exit button shows on the main menu only";
  s.back();
  s.until(2.95);
  s.back();
  EXPECT_FALSE(s.p.exitOpen());
  EXPECT_TRUE(Exit::of(s.a.w).stopAtLoading);

  s.until(3.05);
  EXPECT_FALSE(Exit::of(s.a.w).stopAtLoading);
  s.back();
  EXPECT_TRUE(s.p.exitOpen());
  EXPECT_EQ(s.p.canvas->children().back().get(), &s.p.exit->object()) << "drawn above every other control";
  EXPECT_EQ(s.timeScale(), 1.f);
  s.a.step();
  EXPECT_EQ(s.timeScale(), 0.f);
  s.a.runFor(0.25);  // the panel grows in real time although the game is frozen
  EXPECT_EQ(s.p.exitPanel->localScale(), (eng::Vec3{1, 1, 1}));
}

// What keeps the back key dead after the delay: a screen locking it for a load, or the S key, which
// stops the unlock.
TEST(ExitPopup, BackKeyStaysLocked) {
  struct Case {
    const char* what;
    double at;
    std::function<void(PopupWorld&)> lock;
  };
  const std::vector<Case> cases = {
      {"locked for a load", 3.5, [](PopupWorld& s) { s.p.exit->StopIEnum(); }},
      {"S key before the unlock", 1.0, [](PopupWorld& s) { s.key('S'); }},
  };
  for (const Case& c : cases) {
    PopupWorld s;
    s.until(c.at);
    c.lock(s);
    s.until(5.0);
    s.back();
    EXPECT_FALSE(s.p.exitOpen()) << c.what;
    EXPECT_TRUE(Exit::of(s.a.w).stopAtLoading) << c.what;
  }
}

// The no button on its own (no pause popup underneath): the game runs at once and the popup is gone
// 0.21 s later, whether it was opened by the main menu's exit button while the back key was still
// locked (the game was never frozen) or by the back key on a treatment screen.
TEST(ExitPopup, NoButtonRunsTheGameAtOnceAndClosesAfterItsDelay) {
  struct Case {
    const char* scene;
    double openAt;
    bool byBackKey;
    float scaleWhileOpen;
  };
  for (const Case& c : {Case{"MainMenu", 0.5, false, 1.f}, Case{"GamePlay2", 3.2, true, 0.f}}) {
    PopupWorld s(c.scene);
    EXPECT_EQ(s.p.exitButton->activeSelf(), !c.byBackKey) << c.scene;
    s.until(c.openAt);
    if (c.byBackKey) {
      s.back();
    } else {
      s.p.exit->ExitClicked();
    }
    s.a.runFor(0.3);
    EXPECT_TRUE(s.p.exitOpen()) << c.scene;
    EXPECT_EQ(s.timeScale(), c.scaleWhileOpen) << c.scene;

    s.p.exit->NoClick();
    EXPECT_EQ(s.timeScale(), 1.f) << c.scene;
    s.a.runFor(0.19);
    EXPECT_TRUE(s.p.exitOpen()) << c.scene;
    s.a.runFor(0.03);
    EXPECT_FALSE(s.p.exitOpen()) << c.scene;
    EXPECT_EQ(s.p.exitPanel->localScale(), (eng::Vec3{0, 0, 0})) << c.scene;
    EXPECT_EQ(s.timeScale(), 1.f) << c.scene;
  }
  PopupWorld s("MainMenu");
  s.p.exit->ExitClicked();
  s.p.exit->YesClick();
  EXPECT_TRUE(s.a.platform.quitRequested);
}

TEST(ExitPopup, OverThePausePopupNoClosesInRealTimeAndTheGameStaysPaused) {
  PopupWorld s;
  s.until(3.2);
  s.p.pause->PauseClicked();
  s.a.runFor(0.3);
  ASSERT_EQ(s.timeScale(), 0.f);
  EXPECT_TRUE(Exit::of(s.a.w).stopExitPopUp);

  s.back();
  EXPECT_TRUE(s.p.exitOpen());
  EXPECT_EQ(s.p.canvas->children().back().get(), &s.p.exit->object()) << "the exit popup lies over the pause popup";
  s.a.runFor(0.3);
  s.p.exit->NoClick();
  s.a.runFor(0.47);
  EXPECT_TRUE(s.p.exitOpen()) << "0.5 s of real time, although game time stands still";
  s.a.runFor(0.05);
  EXPECT_FALSE(s.p.exitOpen());
  EXPECT_EQ(s.timeScale(), 0.f);
  EXPECT_TRUE(s.p.pauseOpen());

  s.p.pause->ResumeClick();
  EXPECT_EQ(s.timeScale(), 1.f);
  EXPECT_FALSE(Exit::of(s.a.w).stopExitPopUp);
  s.a.runFor(0.55);
  EXPECT_FALSE(s.p.pauseOpen());
  EXPECT_EQ(s.p.pausePanel->localScale(), (eng::Vec3{0, 0, 0}));
}

TEST(PausePopup, HomeRunsTheGameBeforeTheLoadAndTheBackKeyStaysLockedInTheSelection) {
  PopupWorld s;
  s.a.sv().CharacterSelect = 3;
  s.a.sv().SurgeryNumber = 2;
  s.a.sv().oitmentBool = true;
  s.a.sv().knifeBool = true;
  s.until(3.2);
  s.p.pause->PauseClicked();
  s.a.runFor(0.3);
  ASSERT_EQ(s.timeScale(), 0.f);

  s.p.pause->Home();
  EXPECT_EQ(s.timeScale(), 1.f) << "before the load";
  EXPECT_TRUE(Exit::of(s.a.w).stopAtLoading);
  EXPECT_FALSE(Exit::of(s.a.w).stopExitPopUp);
  EXPECT_FALSE(s.a.sv().knifeBool);
  s.a.step();
  ASSERT_EQ(s.a.w.sceneName(), "LevelSelection");
  EXPECT_EQ(s.a.sv().CharacterSelect, 3);
  EXPECT_EQ(s.a.sv().SurgeryNumber, 2);
  EXPECT_FALSE(s.a.sv().oitmentBool);

  const double started = s.a.now();
  s.a.runFor(2.9);
  s.back();
  EXPECT_FALSE(s.p.exitOpen()) << "locked for the first exitDelay seconds of the selection";
  s.a.runFor(started + 3.1 - s.a.now());
  s.back();
  EXPECT_TRUE(s.p.exitOpen());
}

TEST(PausePopup, PauseShowsItsAdAndReportsPauseAndResumeHalfASecondAfterTheResume) {
  PopupWorld s;
  s.a.addNet();
  s.a.addWrapper();
  s.a.add<game::My_AdsController>("Placements");
  s.a.runFor(1.5);

  s.p.pause->PauseClicked();
  const double paused = s.a.now();
  EXPECT_TRUE(s.p.pauseOpen());
  EXPECT_EQ(s.p.canvas->children().back().get(), &s.p.pause->object());
  EXPECT_EQ(s.a.count("ads", "interstitial.show"), 1u);
  s.a.runFor(0.19);
  EXPECT_EQ(s.timeScale(), 1.f);
  s.a.runFor(0.03);
  EXPECT_EQ(s.timeScale(), 0.f);
  EXPECT_EQ(s.p.pausePanel->localScale(), (eng::Vec3{1, 1, 1}));

  s.a.runFor(1.0);
  s.p.pause->ResumeClick();
  const double resumed = s.a.now();
  s.a.runFor(0.48);
  EXPECT_TRUE(s.p.pauseOpen());
  s.a.runFor(0.04);
  EXPECT_FALSE(s.p.pauseOpen());
  const auto ev = s.events();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].first, "Pause1");
  EXPECT_NEAR(ev[0].second, paused, 0.011);
  EXPECT_EQ(ev[1].first, "Resume1");
  EXPECT_NEAR(ev[1].second - resumed, 0.5, 0.011);
}

// Quick taps while a popup is still opening or closing: the game never ends up frozen without a popup,
// nor a popup without its game freeze, and every resume is reported once.
TEST(Popups, QuickTapsWhileAPopupMovesLeaveAConsistentGame) {
  struct Case {
    const char* what;
    std::function<void(PopupWorld&)> taps;
    bool exitOpen, pauseOpen;
    float timeScale;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"resume before the freeze",
       [](PopupWorld& s) {
         s.p.pause->PauseClicked();
         s.a.runFor(0.1);
         s.p.pause->ResumeClick();
       },
       false, false, 1.f, {"Pause1", "Resume1"}},
      {"pause again while the resume closes",
       [](PopupWorld& s) {
         s.p.pause->PauseClicked();
         s.a.runFor(0.3);
         s.p.pause->ResumeClick();
         s.a.runFor(0.35);
         s.p.pause->PauseClicked();
       },
       false, true, 0.f, {"Pause1", "Resume1", "Pause1"}},
      {"back key again while the exit popup closes",
       [](PopupWorld& s) {
         s.back();
         s.a.runFor(0.3);
         s.p.exit->NoClick();
         s.a.runFor(0.1);
         s.back();
       },
       true, false, 0.f, {}},
  };
  for (const Case& c : cases) {
    PopupWorld s;
    s.until(3.2);
    c.taps(s);
    s.a.runFor(1.5);
    EXPECT_EQ(s.p.exitOpen(), c.exitOpen) << c.what;
    EXPECT_EQ(s.p.pauseOpen(), c.pauseOpen) << c.what;
    EXPECT_EQ(s.timeScale(), c.timeScale) << c.what;
    EXPECT_EQ(s.eventNames(), c.events) << c.what;
  }
}

TEST(PausePopup, HomeBeforeTheFreezeStartsTheSelectionRunning) {
  PopupWorld s;
  s.p.pause->PauseClicked();
  s.a.runFor(0.1);
  s.p.pause->Home();
  s.a.runFor(0.5);
  EXPECT_EQ(s.a.w.sceneName(), "LevelSelection");
  EXPECT_EQ(s.timeScale(), 1.f);
}

}  // namespace

namespace {

// Found by the random-input player: a scene change that comes due while a popup holds the game still
// (a scene load started just before the back key, or the restart under the pause popup) left the next
// scene frozen with no popup to close, and a pause popup that went with its scene kept counting as open
// under the next scene's exit popup, whose "no" then left the game frozen.
TEST(Popups, ASceneThatGoesWithItsPopupOpenLeavesTheNextSceneRunning) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "pause popup" : "exit popup");
    PopupWorld s;
    s.until(3.2);
    if (paused)
      s.p.pause->PauseClicked();
    else
      s.back();
    s.a.runFor(0.3);
    ASSERT_EQ(s.timeScale(), 0.f);
    s.a.w.loadScene("GamePlay2");  // came due now
    s.a.step();
    EXPECT_EQ(s.timeScale(), 1.f) << "the next scene runs";
    EXPECT_FALSE(Exit::of(s.a.w).stopExitPopUp);
    s.until(s.a.now() + 3.2);
    s.back();
    ASSERT_TRUE(s.p.exitOpen());
    s.a.step();
    ASSERT_EQ(s.timeScale(), 0.f);
    s.p.exit->NoClick();
    EXPECT_EQ(s.timeScale(), 1.f) << "no popup is left underneath to hold the game";
  }
}

}  // namespace
