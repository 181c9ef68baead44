// The dressing screen as shipped (data/scenes/GamePlay3.json), played through the pointer only.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "engine/physics/box_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/screens/selection_scipt.h"
#include "sdk/sim/sim_services.h"
#include "tests/e2e/screen_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using dg_test::kFrame;

class GamePlay3 : public dg_test::ScreenTest {
 protected:
  void start(int patient, int ailment) {
    startScene("GamePlay3", patient, ailment);
    game::SelectionScipt::of(world()).levelNo = 1;  // as after the selection screen's play
  }

  std::string face() { return game::imageOf(need("Character" + std::to_string(sv().CharacterSelect)))->sprite(); }
  std::string faceSprite(const std::string& mood) {
    const std::string n = std::to_string(sv().CharacterSelect);
    return "Pelu_UI/5-GamePlay_3/Surgery1/character_" + n + "/char_" + n + "_" + mood;
  }
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& r : session().services().recordsNamed("analytics", "logEvent"))
      out.push_back(r.args.value("event", ""));
    return out;
  }
  long logged(const std::string& name) {
    const auto all = events();
    return std::count(all.begin(), all.end(), name);
  }
  // What a finger would land on at that canvas point.
  eng::Object* under(Vec2 canvas) {
    return eng::uiOf(session().world())->hitTest(session().canvasToScreen(canvas));
  }
  // Interstitial placements asked for: each first asks the ad network whether one is ready.
  std::size_t interstitialAsks() { return session().services().count("ads", "interstitial.isLoaded"); }

  // The bandage and the clip laid as their play steps say; each returns the game time the step reacted at.
  double bandageStep() { return layStep("bandage"); }
  double clipStep() {
    waitUnlocked("legClip");
    return layStep("clip");
  }
};

struct AilmentCase {
  int ailment;
  const char *area, *otherArea, *wound, *otherWound, *bandage, *appliedHint, *clip;
};

void PrintTo(const AilmentCase& c, std::ostream* os) { *os << "ailment " << c.ailment; }

class GamePlay3Ailment : public GamePlay3, public ::testing::WithParamInterface<AilmentCase> {};

// The bandage makes the face sad and, half a second later, normal again and unlocks the clip; the clip
// makes it smile, and 2 s later the treatment is counted. The faces come from Surgery1 for both ailments.
TEST_P(GamePlay3Ailment, BandageThenClipThenTheTreatmentIsCounted) {
  const AilmentCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(2, c.ailment));
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(active("FinalCharacter" + std::to_string(p)), p == 2) << p;
  EXPECT_EQ(need("FinalEyes2").parent(), &need("FinalCharacter2"));
  EXPECT_EQ(need("Character2").parent(), &need("FinalCharacter2"));
  EXPECT_TRUE(imageOn(c.wound));
  EXPECT_FALSE(imageOn(c.otherWound));
  EXPECT_TRUE(need(c.area).get<eng::BoxTrigger>()->enabled());
  EXPECT_FALSE(need(c.otherArea).get<eng::BoxTrigger>()->enabled());
  EXPECT_EQ(face(), faceSprite("normal"));

  // The clip is locked until the bandage is on.
  dragAlong("legClip", {at(c.area)});
  EXPECT_FALSE(imageOn(c.clip));
  EXPECT_TRUE(imageOn("legClip"));
  EXPECT_FALSE(active("Celebration"));

  const double bandaged = bandageStep();
  EXPECT_EQ(face(), faceSprite("sad"));
  EXPECT_EQ(tag("bandageMove"), "NotMove");
  EXPECT_FALSE(imageOn("bandageMove"));
  EXPECT_FALSE(imageOn(c.appliedHint));
  EXPECT_EQ(played("snapSound"), 1);
  const double unlocked = bandaged + waitUntil([&] { return tag("legClip") == game::kUntagged; }, "the clip");
  EXPECT_NEAR(unlocked - bandaged, 0.5, 1.5 * kFrame);
  EXPECT_EQ(face(), faceSprite("normal"));
  expectHintAsTheSceneSays("ToolHint", c.area, "collisionDetect");  // over the clip
  EXPECT_TRUE(imageOn(c.bandage));  // the bandage stays on the limb

  const double clipped = clipStep();
  EXPECT_EQ(face(), faceSprite("smile"));
  EXPECT_EQ(tag("legClip"), "NotMove");
  EXPECT_TRUE(imageOn(c.clip));
  // Where the scene's target lays the clip (its anchored place, and for the hand its depth too).
  const std::vector<float> clipAt = sceneField(c.area, "collisionDetect", "clipAt").get<std::vector<float>>();
  const Vec3 laid = need(c.clip).anchoredPosition3D();
  EXPECT_EQ((Vec2{laid.x, laid.y}), (Vec2{clipAt.at(0), clipAt.at(1)}));
  if (clipAt.size() > 2) EXPECT_EQ(laid.z, clipAt[2]);
  EXPECT_FALSE(imageOn(c.appliedHint));
  const std::size_t asked = interstitialAsks();
  waitSeconds(1.9);
  EXPECT_EQ(events(), (std::vector<std::string>{}));
  EXPECT_EQ(interstitialAsks(), asked);
  waitUntil([&] { return !events().empty(); }, "the treatment to be counted");
  EXPECT_NEAR(now() - clipped, 2, 1.5 * kFrame);
  EXPECT_EQ(events(), (std::vector<std::string>{"LevelCompleted1"}));
  EXPECT_EQ(interstitialAsks(), asked + 1);  // the completion placement
  EXPECT_EQ(face(), faceSprite("smile"));
}

// The shown patient blinks: its closed eyes come on for 0.3 s, first 2.5 s after the start.
TEST_P(GamePlay3Ailment, TheShownPatientBlinks) {
  const AilmentCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(3, c.ailment));
  const double t0 = now();
  const double closed = waitUntil([&] { return imageOn("FinalEyes3"); }, "the eyes to close");
  EXPECT_NEAR(now() - t0 + kFrame, 2.5, 2 * kFrame) << closed;
  const double open = waitUntil([&] { return !imageOn("FinalEyes3"); }, "the eyes to open");
  EXPECT_NEAR(open, 0.3, 1.5 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Ailments, GamePlay3Ailment,
    ::testing::Values(AilmentCase{1, "legColl", "HandCollider", "Wound1", "Wound2", "legBandage", "AppliedHint",
                                  "ClipMove1"},
                      AilmentCase{2, "HandCollider", "legColl", "Wound2", "Wound1", "HandBandage", "AppliedHint2",
                                  "ClipMove2"}),
    [](const auto& info) { return "Ailment" + std::to_string(info.param.ailment); });

// A tool let go away from the patient goes back: the bandage to its tray place, the clip in hand vanishes
// and the tray clip shows again.
TEST_F(GamePlay3, ToolsLetGoAwayFromThePatientGoBack) {
  ASSERT_NO_FATAL_FAILURE(start(1, 2));
  press("bandageMove");
  glide({-300, 200}, 8);
  EXPECT_TRUE(imageOn("AppliedHint2"));
  EXPECT_FALSE(imageOn("ToolHint"));
  release();
  EXPECT_EQ(need("bandageMove").anchoredPosition(), sceneAnchored("bandageMove"));
  EXPECT_TRUE(imageOn("ToolHint"));
  EXPECT_EQ(tag("bandageMove"), game::kUntagged);

  bandageStep();
  waitUnlocked("legClip");
  press("legClip");
  glide({-300, 200}, 8);
  EXPECT_TRUE(imageOn("ClipMove2"));
  EXPECT_FALSE(imageOn("legClip"));
  EXPECT_NEAR(at("ClipMove2").x, -300, dg_test::kNear);
  release();
  EXPECT_FALSE(imageOn("ClipMove2"));
  EXPECT_TRUE(imageOn("legClip"));
  EXPECT_TRUE(imageOn("ToolHint"));
  EXPECT_EQ(tag("legClip"), game::kUntagged);
  EXPECT_FALSE(active("Celebration"));
  clipStep();  // and it can still be laid
  EXPECT_EQ(face(), faceSprite("smile"));
}

// The game-complete control is out of reach until the treatment has been counted; then it leads to the
// selection screen, logs the next level and clears the step flags but keeps the patient and ailment.
TEST_F(GamePlay3, GameCompleteOnlyAfterTheTreatmentIsCounted) {
  ASSERT_NO_FATAL_FAILURE(start(3, 1));
  Vec2 spot = at("GameCompleteButton");
  auto pressSpot = [&] {
    pressAt(spot);
    release();
  };
  pressSpot();  // at the start
  bandageStep();
  waitUnlocked("legClip");
  const double clipped = clipStep();
  sv().knifeBool = true;  // a step flag, to see it cleared
  pressSpot();
  waitUntil([&] { return !events().empty(); }, "the treatment to be counted");
  EXPECT_EQ(under(spot), nullptr);  // counted this frame: the control comes a moment later
  pressSpot();
  EXPECT_EQ(session().world().sceneName(), "GamePlay3");
  EXPECT_EQ(events(), (std::vector<std::string>{"LevelCompleted1"}));

  waitUntil([&] { return under(spot) == &need("GameCompleteButton"); }, "the control to be pressable");
  EXPECT_LT(now() - clipped, 2.5);
  pressSpot();
  frame();
  EXPECT_EQ(session().world().sceneName(), "LevelSelection");
  EXPECT_EQ(events(), (std::vector<std::string>{"LevelCompleted1", "NextLevel1"}));
  EXPECT_FALSE(sv().knifeBool);
  EXPECT_EQ(sv().CharacterSelect, 3);
  EXPECT_EQ(sv().SurgeryNumber, 1);
}

// While the game is paused the count waits, and so does the control.
TEST_F(GamePlay3, PauseHoldsTheCountAndTheControl) {
  ASSERT_NO_FATAL_FAILURE(start(1, 1));
  bandageStep();
  clipStep();
  waitSeconds(1);
  press("PauseButton");
  release();
  waitSeconds(3);
  EXPECT_EQ(logged("LevelCompleted1"), 0);
  EXPECT_FALSE(active("GameCompleteButton"));
  press("ResumeButton");
  release();
  waitUntil([&] { return active("GameCompleteButton"); }, "the control after resuming");
  EXPECT_EQ(logged("LevelCompleted1"), 1);
}

// --- The whole screen ---

using dg_test::Choice;

class GamePlay3Autoplay : public GamePlay3, public ::testing::WithParamInterface<Choice> {};

TEST_P(GamePlay3Autoplay, CompletesUpToTheGameCompleteControl) {
  const Choice c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(c.patient, c.ailment));
  std::ostringstream out;
  app::Autoplayer player(session(), out);
  ASSERT_TRUE(player.playScene("GamePlay3")) << out.str();
  EXPECT_EQ(out.str().rfind("step bandage done\nstep clip done\ncompleted scene=GamePlay3 seconds=", 0), 0u)
      << out.str();
  EXPECT_EQ(session().world().sceneName(), "GamePlay3");  // left for the whole game's player to press
  EXPECT_EQ(under(at("GameCompleteButton")), &need("GameCompleteButton"));
  EXPECT_EQ(events(), (std::vector<std::string>{"LevelCompleted1"}));
  EXPECT_EQ(face(), faceSprite("smile"));
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, GamePlay3Autoplay,
                         dg_test::kEveryChoice, dg_test::choiceName);

}  // namespace
