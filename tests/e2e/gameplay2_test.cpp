// The wound-surgery screen as shipped (data/scenes/GamePlay2.json), played through the pointer only: the
// fixture presses, glides and lets go like a finger and reads the scene and the treatment flags to see
// what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/describe.h"
#include "app/format.h"
#include "app/replay.h"
#include "app/replay_script.h"
#include "app/session.h"
#include "tests/e2e/screen_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_trigger.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/state/static_variables.h"
#include "game/tools/touch_tools.h"

namespace {

using eng::Object;
using eng::Vec2;
using dg_test::kFrame;
using dg_test::kNear;
using dg_test::kNoAds;

class GamePlay2 : public dg_test::ScreenTest {
 protected:
  void start(int patient = 1, int ailment = 1) { startScene("GamePlay2", patient, ailment); }

  // Ointment: the middle of the layer, where the cotton is rubbed.
  Vec2 spot() { return at("oitment"); }
  // The width and height of an object's trigger area, in canvas units.
  Vec2 hitSize(const std::string& name) {
    const eng::BoxTrigger::Box b = need(name).get<eng::BoxTrigger>()->worldBox();
    return {2 * b.halfX, 2 * b.halfY};
  }
  // The cotton out of the tray onto the ointment, as the ointment step takes it: its first counted contact.
  void layCotton() {
    press("trayCotton");
    glide(spot(), step("ointment").glide);
  }
  // With the cotton held on the ointment: one rub stroke of the ointment step, n times; each return is one
  // contact.
  void rub(int n) {
    const Vec2 c = spot(), by = step("ointment").by;
    for (int i = 0; i < n; ++i) {
      glide({c.x + by.x, c.y + by.y}, 3);
      glide(c, 3);
    }
  }

  // The steps of the screen, each from the state the one before leaves.
  void ointmentStep() {
    playThrough("ointment");
    ASSERT_TRUE(sv().oitmentBool);
  }
  // Lays the knife on the cut line; the finger stays down.
  void layKnife() {
    playThrough("wait free trayKnife or flag knifeBool");
    press("trayKnife");
    ASSERT_TRUE(glide(at("knifeCollider"), 12, [&] { return sv().knifeBool; }));
    glideBy(5, 0);  // settles: the next downward move is measured from here
  }
  void knifeStep() {
    playThrough("knife");
    ASSERT_FALSE(active("trayKnife"));
  }
  void toBoneView() { playThrough("camera"); }
  void clampOnto(const std::string& bone) { playThrough(bone); }
  void boneSteps() { playThrough("bone3"); }
  void layDropper() { playThrough("dropper"); }
  void tapDropper() {
    press("dropper");
    release();
  }
  void dropperSteps() { playThrough("wait not shown ThirdScreen"); }
  // Waits for the needle to be usable (the first time: slid in) and stitches at spot n.
  void stitch(int n) { playThrough("stitch" + std::to_string(n)); }
};

// --- Ointment ---

TEST_F(GamePlay2, TwentiethCottonContactOnTheOintmentCompletesTheStep) {
  ASSERT_NO_FATAL_FAILURE(start());
  layCotton();
  EXPECT_TRUE(imageOn("pointHand"));
  EXPECT_FALSE(imageOn("ToolHint"));
  rub(18);  // 19 contacts in all
  EXPECT_NEAR(sv().oitmentOpacity, 0.95f, 1e-5f);
  EXPECT_NEAR(alpha("oitment"), 0.95f, 1e-5f);
  EXPECT_FALSE(sv().oitmentBool);
  EXPECT_EQ(tag("trayCotton"), "Untagged");
  EXPECT_TRUE(imageOn("pointHand"));

  rub(1);  // the twentieth
  EXPECT_TRUE(sv().oitmentBool);
  EXPECT_GE(sv().oitmentOpacity, 1.0f);
  EXPECT_NEAR(alpha("oitment"), 1.0f, 1e-5f);
  EXPECT_EQ(tag("trayCotton"), "NotMove");
  EXPECT_FALSE(imageOn("pointHand"));
  EXPECT_FALSE(need("pointHand").get<eng::TweenPosition>()->enabled());

  // The cotton no longer follows the finger: more rubbing counts nothing, and letting go leaves it
  // where its step sends it.
  rub(3);
  release();
  waitSeconds(1.2);
  EXPECT_GE(sv().oitmentOpacity, 1.0f);
  EXPECT_LT(sv().oitmentOpacity, 1.01f);
  EXPECT_NEAR(need("trayCotton").localPosition().x, -252, 0.5f);
  EXPECT_NEAR(need("trayCotton").localPosition().y, -439, 0.5f);
  // A second after the twentieth contact the knife is the next tool.
  EXPECT_EQ(tag("trayKnife"), "Untagged");
  expectHintAsTheSceneSays("ToolHint", "oitment", "CollisionCheck");  // over the knife
}

TEST_F(GamePlay2, FirstCottonTouchOnAnyTargetRevealsTheOintmentFullyTransparent) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_FALSE(imageOn("oitment"));
  // Under the limb, then onto it beside the graze, so that the cotton meets the cut line's target (which
  // covers the limb) before the ointment.
  press("trayCotton");
  const Vec2 limb = at("knifeCollider"), graze = spot();
  const float beside = graze.x + 90, under = limb.y - hitSize("knifeCollider").y / 2 - 20;
  glide({beside, under}, 6);
  EXPECT_FALSE(imageOn("oitment"));
  glide({beside, graze.y}, 8);
  ASSERT_TRUE(touching("trayCotton", "knifeCollider"));
  ASSERT_FALSE(touching("trayCotton", "oitment"));
  EXPECT_TRUE(imageOn("oitment"));
  EXPECT_EQ(alpha("oitment"), 0);
  EXPECT_EQ(sv().oitmentOpacity, 0);

  glide(at("cameraCollider"), 8);  // another target: still nothing is counted
  ASSERT_TRUE(touching("trayCotton", "cameraCollider"));
  EXPECT_EQ(alpha("oitment"), 0);
  EXPECT_EQ(sv().oitmentOpacity, 0);
  EXPECT_FALSE(sv().knifeBool);
  EXPECT_FALSE(sv().cameraBool);
  frame();
  EXPECT_EQ(played("cottonRub"), 0);
}

TEST_F(GamePlay2, CottonRubSoundsOnlyWhenTheEffectsSourceIsSilent) {
  ASSERT_NO_FATAL_FAILURE(start());
  eng::AudioSource& src = effectsSource();
  ASSERT_FALSE(src.isPlaying());
  layCotton();
  frame();
  EXPECT_EQ(played("cottonRub"), 1);
  EXPECT_TRUE(src.isPlaying());

  rub(2);  // while the rub still sounds
  frame();
  EXPECT_NEAR(sv().oitmentOpacity, 0.15f, 1e-5f);
  ASSERT_TRUE(src.isPlaying());
  EXPECT_EQ(played("cottonRub"), 0);

  waitUntil([&] { return !src.isPlaying(); }, "the rub to end");  // the cotton rests on the layer
  rub(1);
  frame();
  EXPECT_EQ(played("cottonRub"), 1);
  EXPECT_NEAR(sv().oitmentOpacity, 0.2f, 1e-5f);
}

// --- Tray tools ---

TEST_F(GamePlay2, LockedToolIgnoresDragsAndAReleasedToolGoesBackToItsTrayPlace) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_EQ(tag("trayKnife"), "NotMove");  // before the ointment step
  const Vec2 knifeAt = need("trayKnife").anchoredPosition();
  press("trayKnife");
  glide(at("knifeCollider"), 12);
  glideBy(0, -60, 10);
  EXPECT_EQ(need("trayKnife").anchoredPosition(), knifeAt);
  EXPECT_FALSE(sv().knifeBool);
  EXPECT_FALSE(imageOn("hintKnife"));
  EXPECT_EQ(need("cut").localScale().y, 0);
  release();
  EXPECT_EQ(need("trayKnife").anchoredPosition(), sceneAnchored("trayKnife"));
  EXPECT_TRUE(imageOn("ToolHint"));

  press("trayCotton");
  glide({-400, 100}, 10);
  EXPECT_NEAR(at("trayCotton").x, -400, kNear);
  EXPECT_NEAR(at("trayCotton").y, 100, kNear);
  EXPECT_FALSE(imageOn("ToolHint"));
  EXPECT_TRUE(imageOn("pointHand"));
  release();
  EXPECT_EQ(need("trayCotton").anchoredPosition(), sceneAnchored("trayCotton"));
  EXPECT_EQ(tag("trayCotton"), "Untagged");
  EXPECT_TRUE(imageOn("ToolHint"));
  EXPECT_FALSE(imageOn("AppliedHint"));
  EXPECT_EQ(sv().oitmentOpacity, 0);
}

// --- Knife and scissors ---

TEST_F(GamePlay2, OnlyDownwardKnifeMovesCutAndTheCutEndsOnTheDragAfterTheIncisionIsWhole) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(ointmentStep());
  ASSERT_NO_FATAL_FAILURE(layKnife());
  Object& knife = need("trayKnife");
  Object& cut = need("cut");
  const nlohmann::json laid = sceneField("knifeCollider", "CollisionCheck", "layAt");  // the top of the cut
  const float top = laid[1].get<float>();
  EXPECT_EQ(knife.tag(), "NotMove");
  EXPECT_EQ(knife.localPosition(), (eng::Vec3{laid[0].get<float>(), top, 0}));
  EXPECT_EQ(cut.localScale().y, 0);

  glideBy(0, 20, 5);   // up
  glideBy(30, 0, 5);   // sideways
  glideBy(-30, 0, 5);  // and back
  EXPECT_EQ(cut.localScale().y, 0);
  EXPECT_EQ(knife.localPosition().y, top);

  glideBy(0, -1.5f);  // down: one step
  EXPECT_NEAR(cut.localScale().y, 0.0062f, 1e-6f);
  EXPECT_NEAR(cut.localScale().x, 0.33f, 1e-6f);
  EXPECT_NEAR(knife.localPosition().y, top - 3.4f, 1e-3f);
  EXPECT_FALSE(imageOn("hintKnife"));
  glideBy(0, 10, 2);  // up again: nothing
  EXPECT_NEAR(cut.localScale().y, 0.0062f, 1e-6f);

  for (int i = 1; i < 161; ++i) glideBy(0, -1.5f);
  EXPECT_LT(cut.localScale().y, 1);  // 161 downward moves
  glideBy(0, -1.5f);
  EXPECT_GE(cut.localScale().y, 1);  // the 162nd completes the incision...
  EXPECT_NEAR(cut.localScale().y, 1.0044f, 1e-4f);
  EXPECT_TRUE(active("trayKnife"));  // ...and the cut ends on the next drag, in any direction
  EXPECT_EQ(tag("trayScissor2"), "NotMove");

  glideBy(5, 0);
  const double cutDone = now();
  EXPECT_FALSE(active("trayKnife"));
  expectHintAsTheSceneSays("ToolHint", "GameManager", "TouchTools", "cutHint");  // over the scissors
  EXPECT_EQ(tag("trayScissor2"), "NotMove");
  release();

  waitUntil([&] { return tag("trayScissor2") == game::kUntagged; }, "the scissors");
  const double after = now() - cutDone;
  EXPECT_GE(after, 0.5 - 1e-6);
  EXPECT_LE(after, 0.5 + kFrame + 1e-6);
}

TEST_F(GamePlay2, CameraUnlocksTwoAndAHalfSecondsAfterTheSecondScissorHalf) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(ointmentStep());
  ASSERT_NO_FATAL_FAILURE(knifeStep());
  waitUnlocked("trayScissor2");
  EXPECT_EQ(tag("trayScissor1"), "NotMove");
  EXPECT_FALSE(imageOn("trayScissor1"));
  layStep("scissor2");
  EXPECT_EQ(tag("trayScissor1"), "Untagged");  // at once
  // The second half shows up under the tool hint, which points at the same tray place again.
  EXPECT_TRUE(imageOn("trayScissor1"));
  expectHintAsTheSceneSays("ToolHint", "scissor2Collider", "CollisionCheck");
  EXPECT_NEAR(at("ToolHint").x, at("trayScissor1").x, kNear);
  EXPECT_EQ(tag("scissor2"), "NotMove");
  const auto laid2 = sceneField("scissor2Collider", "CollisionCheck", "layAt").get<std::vector<float>>();
  EXPECT_EQ(need("scissor2").localPosition(), (eng::Vec3{laid2.at(0), laid2.at(1), 0}));

  const double laid = layStep("scissor1");
  EXPECT_EQ(tag("trayCamera"), "NotMove");
  waitUntil([&] { return tag("trayCamera") == game::kUntagged; }, "the camera");
  const double after = now() - laid;
  EXPECT_GE(after, 2.5 - 1e-6);
  EXPECT_LE(after, 2.5 + kFrame + 1e-6);
  expectHintAsTheSceneSays("ToolHint", "scissor1Collider", "CollisionCheck");  // over the camera
  // The halves have moved apart and the cut has opened.
  EXPECT_NEAR(need("scissor1").localPosition().x, toVec2(sceneField("scissor1Collider", "CollisionCheck", "openTo")).x,
              0.5f);
  EXPECT_NEAR(need("scissor2").localPosition().x,
              toVec2(sceneField("scissor1Collider", "CollisionCheck", "otherHalfTo")).x, 0.5f);
  EXPECT_NEAR(need("cut").localScale().x, 2, 0.01f);
}

// --- Bone view ---

TEST_F(GamePlay2, BonesOnlyInOrderAndEachOnce) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(toBoneView());
  EXPECT_TRUE(active("boneLeg"));
  const Vec2 tray = sceneAnchored("Tool1clamp");

  // The clamp onto the second bone first, from below and short of the first.
  waitUntil([&] { return imageOn("circleHint3"); }, "the first bone's hint");
  const Vec2 b2 = at("bone2");
  press("Tool1clamp");
  glide({b2.x, b2.y - 10}, 12);
  ASSERT_TRUE(touching("Tool1clamp", "bone2"));
  ASSERT_FALSE(touching("Tool1clamp", "bone1"));
  EXPECT_EQ(tag("Tool1clamp"), "Untagged");
  release();
  waitSeconds(1.2);
  EXPECT_FALSE(sv().bone1Surgery || sv().bone2Surgery || sv().bone3Surgery);
  EXPECT_TRUE(hasTrigger("bone2"));
  EXPECT_EQ(need("Tool1clamp").anchoredPosition(), tray);
  EXPECT_TRUE(imageOn("ToolHint2"));
  EXPECT_EQ(played("snapSound"), 0);

  clampOnto("bone1");
  EXPECT_EQ(tag("Tool1clamp"), "NotMove");
  EXPECT_FALSE(hasTrigger("bone1"));
  EXPECT_FALSE(sv().bone2Surgery);
  waitSeconds(1.1);
  EXPECT_EQ(played("snapSound"), 1);

  // The third before the second: nothing.
  waitUnlocked("Tool1clamp");
  EXPECT_EQ(need("Tool1clamp").anchoredPosition(), tray);
  press("Tool1clamp");
  glide(at("bone3"), 12);
  ASSERT_TRUE(touching("Tool1clamp", "bone3"));
  EXPECT_EQ(tag("Tool1clamp"), "Untagged");
  release();
  EXPECT_FALSE(sv().bone3Surgery);

  clampOnto("bone2");
  EXPECT_FALSE(hasTrigger("bone2"));
  // The second again, from the right, clear of the others: it has reacted once and does not again.
  waitUnlocked("Tool1clamp");
  EXPECT_EQ(played("snapSound"), 1);
  const Vec2 b2now = at("bone2");
  dragAlong("Tool1clamp", {{40, tray.y / 2}, {40, b2now.y}, b2now});
  EXPECT_EQ(tag("Tool1clamp"), "Untagged");
  EXPECT_EQ(need("Tool1clamp").anchoredPosition(), tray);
  waitSeconds(1.1);
  EXPECT_EQ(played("snapSound"), 0);

  clampOnto("bone3");
  waitUnlocked("dropperTray");
  EXPECT_EQ(tag("Tool1clamp"), "NotMove");  // the clamp's work is done
  EXPECT_EQ(need("circleHint3").anchoredPosition(), toVec2(sceneField("bone3", "CollisionCheck", "nextHintAt")));
  EXPECT_EQ(game::imageOf(need("circleHint3"))->sprite(), "point1");
  EXPECT_EQ(played("snapSound"), 1);
}

TEST_F(GamePlay2, DropperGivesThreeDropsOneAtATimeThenTheNeedleSlidesIn) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(toBoneView());
  boneSteps();
  layDropper();
  EXPECT_EQ(need("dropper").anchoredPosition(), (Vec2{9, 271}));
  const Vec2 hung = at("dropper");
  EXPECT_EQ(tag("dropperTray"), "NotMove");
  game::SoundEffectPlay::takePlayed(world());

  tapDropper();
  EXPECT_FALSE(sv().dropperCollide);
  EXPECT_TRUE(imageOn("drop"));
  EXPECT_EQ(tools().dropperCount, 1);
  const float startY = need("drop").localPosition().y;
  frames(10);
  tapDropper();  // while the drop falls
  EXPECT_EQ(tools().dropperCount, 1);
  EXPECT_LT(need("drop").localPosition().y, startY);
  waitUntil([&] { return sv().dropperCollide; }, "the first drop");
  EXPECT_FALSE(imageOn("drop"));
  EXPECT_EQ(played("dropper"), 1);

  for (int d = 2; d <= 3; ++d) {
    tapDropper();
    EXPECT_EQ(tools().dropperCount, d);
    if (d < 3) waitUntil([&] { return sv().dropperCollide; }, "a drop");
  }
  EXPECT_TRUE(active("ThirdScreen"));  // the third drop is still falling
  EXPECT_EQ(need("needle").anchoredPosition().y, -900);
  waitUntil([&] { return !active("ThirdScreen"); }, "the bone view to close");
  EXPECT_EQ(played("dropper"), 2);
  EXPECT_FALSE(active("trayItems"));
  EXPECT_FALSE(imageOn("BoneTreatmentBg"));
  EXPECT_TRUE(need("needle").get<eng::TweenPosition>()->enabled());

  pressAt(hung);  // where the dropper hung: nothing is left to give drops
  release();
  EXPECT_EQ(tools().dropperCount, 3);
  EXPECT_EQ(played("dropper"), 0);

  waitSeconds(1.1);
  EXPECT_NEAR(need("needle").anchoredPosition().y, sceneField("needle", "TweenPosition", "to")[1].get<float>(), 0.01f);
  EXPECT_EQ(tag("needle"), "Untagged");
}

// --- Stitches ---

TEST_F(GamePlay2, StitchesOnlyInOrderAndTheFourthParksTheNeedleAndShowsNext) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(toBoneView());
  boneSteps();
  dropperSteps();
  waitUntil([&] { return !need("needle").get<eng::TweenPosition>()->enabled(); }, "the needle to slide in");
  const Vec2 needleHome = need("needle").anchoredPosition();

  // The third spot first (past the fourth on the way): nothing, and the needle goes back.
  dragAlong("needle", {at("stichCollider3")});
  EXPECT_FALSE(sv().stichBool3 || sv().stichBool4);
  EXPECT_EQ(tag("needle"), "Untagged");
  EXPECT_EQ(need("needle").anchoredPosition(), needleHome);
  EXPECT_TRUE(imageOn("ToolHint"));
  EXPECT_FALSE(imageOn("circleHint"));

  stitch(1);
  EXPECT_EQ(tag("needle"), "NotMove");
  waitUnlocked("needle");
  EXPECT_TRUE(sv().canStich2);
  EXPECT_TRUE(imageOn("Stich1"));
  EXPECT_FALSE(imageOn("cut"));
  // Skipping the second, round the side of the limb past its spot: nothing.
  const Vec2 third = at("stichCollider3"), aside{third.x + hitSize("stichCollider3").x, at("needle").y};
  dragAlong("needle", {aside, {aside.x, third.y}, third});
  EXPECT_FALSE(sv().stichBool2);
  EXPECT_FALSE(sv().stichBool3);
  EXPECT_TRUE(sv().canStich2);

  stitch(2);
  stitch(3);
  stitch(4);
  EXPECT_FALSE(imageOn("NextGameplay2"));
  waitUntil([&] { return imageOn("NextGameplay2"); }, "the next button");
  EXPECT_EQ(need("needle").anchoredPosition(), (Vec2{0, -693}));
  EXPECT_EQ(tag("needle"), "NotMove");
  EXPECT_TRUE(imageOn("Stich4"));
  EXPECT_FALSE(imageOn("Stich3"));
  EXPECT_FALSE(sv().canStich1 || sv().canStich2 || sv().canStich3 || sv().canStich4);

  dragAlong("needle", {{0, 0}});  // locked for good
  EXPECT_EQ(need("needle").anchoredPosition(), (Vec2{0, -693}));
}

// --- Ailments ---

struct BoneViewCase {
  int ailment;
  const char* shown;
  const char* hidden;
  Vec2 clampAt;
  float snapAngle, finalAngle;
};

void PrintTo(const BoneViewCase& c, std::ostream* os) { *os << "ailment " << c.ailment; }

class GamePlay2Ailment : public GamePlay2, public ::testing::WithParamInterface<BoneViewCase> {};

TEST_P(GamePlay2Ailment, BoneViewShowsTheAilmentsBonesAndCover) {
  const BoneViewCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(2, c.ailment));
  ASSERT_NO_FATAL_FAILURE(toBoneView());
  EXPECT_TRUE(active(c.shown));
  EXPECT_FALSE(active(c.hidden));
  EXPECT_TRUE(imageOn("BoneTreatmentBg"));
  EXPECT_EQ(game::imageOf(need("Coverleg"))->sprite(),
            "Pelu_UI/4-GamePlay_2/gameplay_2/covered_leg" + std::to_string(c.ailment));

  clampOnto("bone1");  // the bone of the shown set
  Object& clamp = need("Tool1clamp");
  EXPECT_EQ(clamp.anchoredPosition(), c.clampAt);
  EXPECT_NEAR(clamp.localEulerAngles().z, c.snapAngle, 0.01f);
  waitSeconds(1.6);
  EXPECT_NEAR(clamp.worldRotationZ(), c.finalAngle, 0.05f);
  EXPECT_NEAR(need("bone1").worldRotationZ(), 0, 0.05f);
  clampOnto("bone2");
  clampOnto("bone3");
  waitUnlocked("dropperTray");
}

INSTANTIATE_TEST_SUITE_P(Ailments, GamePlay2Ailment,
                         ::testing::Values(BoneViewCase{1, "boneLeg", "boneHand", {-135, 70}, 333, 323},
                                           BoneViewCase{2, "boneHand", "boneLeg", {-98, -22}, 355, 345}),
                         [](const auto& info) { return "Ailment" + std::to_string(info.param.ailment); });

// --- The whole screen ---

using dg_test::Choice;

class GamePlay2Autoplay : public GamePlay2, public ::testing::WithParamInterface<Choice> {};

TEST_P(GamePlay2Autoplay, CompletesWithTheChosenPatientAndResetKeepsTheChoice) {
  const Choice c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(c.patient, c.ailment));
  for (int p = 1; p <= 3; ++p)
    EXPECT_EQ(active("Character" + std::to_string(p)), p == c.patient) << "Character" << p;

  std::ostringstream out;
  app::Autoplayer player(session(), out);
  const double t0 = now();
  ASSERT_TRUE(player.playScene("GamePlay2")) << out.str();
  EXPECT_LT(now() - t0, 60);
  EXPECT_NE(out.str().find("step stitch4 done\ncompleted scene=GamePlay2"), std::string::npos) << out.str();
  EXPECT_TRUE(imageOn("NextGameplay2"));
  for (int p = 1; p <= 3; ++p)
    EXPECT_EQ(active("Character" + std::to_string(p)), p == c.patient) << "Character" << p;

  sv().resetAllVariables();
  for (const auto& [key, value] : sv().describeAll()) {
    if (key == "CharacterSelect")
      EXPECT_EQ(value, std::to_string(c.patient));
    else if (key == "SurgeryNumber")
      EXPECT_EQ(value, std::to_string(c.ailment));
    else
      EXPECT_EQ(value, key == "canStich1" ? "1" : "0") << key;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, GamePlay2Autoplay,
                         dg_test::kEveryChoice, dg_test::choiceName);

// --- Replay ---

TEST_F(GamePlay2, ReplayScriptPrintsStateAndSoundsAndChecksTheKnifeStep) {
  ASSERT_NO_FATAL_FAILURE(start(2, 2));
  const Vec2 c = spot();
  auto point = [](float x, float y) { return app::formatNumber(x) + " " + app::formatNumber(y); };
  std::string script = "print state\nexpect state knifeBool 0\ndown trayCotton\nmove " + point(c.x, c.y) +
                       " steps 10\n";
  for (int i = 0; i < 19; ++i)
    script += "move " + point(c.x + 90, c.y) + " steps 3\nmove " + point(c.x, c.y) + " steps 3\n";
  script +=
      "up\n"
      "expect state oitmentBool 1\n"
      "wait 1.2\n"
      "drag trayKnife to knifeCollider steps 12\n"
      "expect state knifeBool 1\n"
      "expect trayKnife tag NotMove\n"
      "print sounds\n"
      "print sounds\n"
      "print state\n";
  const auto parsed = app::parseScript(script);
  ASSERT_TRUE(parsed.ok()) << parsed.error->message;
  std::ostringstream out;
  EXPECT_EQ(app::runReplay(session(), parsed.commands, out, app::gameReplayHooks(session())), 0) << out.str();

  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 4u) << out.str();
  EXPECT_EQ(lines[0].rfind("state InjectionFillingReady=0 ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(" knifeBool=0 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" canStich1=1 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" CharacterSelect=2 SurgeryNumber=2 levelNo=0"), std::string::npos) << lines[0];
  // The rub sounds, fewer than the twenty rubs since one does not start over another; then nothing new.
  std::istringstream sounds(lines[1]);
  std::string word;
  sounds >> word;
  EXPECT_EQ(word, "sounds");
  int rubs = 0;
  while (sounds >> word) {
    EXPECT_EQ(word, "cottonRub");
    ++rubs;
  }
  EXPECT_GE(rubs, 1);
  EXPECT_LT(rubs, 20);
  EXPECT_EQ(lines[2], "sounds");
  EXPECT_NE(lines[3].find(" oitmentOpacity=1 oitmentBool=1 knifeBool=1 "), std::string::npos) << lines[3];

  const auto failing = app::parseScript("expect state knifeBool 0\n");
  std::ostringstream out2;
  EXPECT_EQ(app::runReplay(session(), failing.commands, out2, app::gameReplayHooks(session())), 1);
  EXPECT_EQ(out2.str(), "line 1: expect state knifeBool 0: expected knifeBool=0, found 1\n");
}

}  // namespace
