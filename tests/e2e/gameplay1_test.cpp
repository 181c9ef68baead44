// The weight screen and the check-up as shipped (data/scenes/Gameplay1.json), played through the pointer
// only: the weighing, the five check-up steps with their readings and timings, the ailment's limb, the
// injection's plunger and the x-ray, and the autoplay of the screen for every patient and ailment.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "engine/physics/box_trigger.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/scene_helpers.h"
#include "game/screens/character_anim_in_gameplay.h"
#include "game/state/static_variables.h"
#include "tests/e2e/screen_fixture.h"

namespace {

using eng::Object;
using eng::Vec2;
using dg_test::kFrame;

class Gameplay1 : public dg_test::ScreenTest {
 protected:
  void start(int patient = 1, int ailment = 1) { startScene("Gameplay1", patient, ailment); }

  std::string text(const std::string& name) { return need(name).get<eng::Text>()->text(); }
  bool textOn(const std::string& name) { return need(name).get<eng::Text>()->enabled(); }
  bool tweenOn(const std::string& name) {
    auto* t = need(name).get<eng::TweenPosition>();
    return t && t->enabled();
  }
  bool areaOn(const std::string& name) {
    auto* t = need(name).get<eng::BoxTrigger>();
    return t && t->enabled();
  }
  game::CharacterAnimInGameplay& head() { return *need("CheckupManager").get<game::CharacterAnimInGameplay>(); }

  // The weighing, then on to the check-up.
  void toCheckup() {
    playThrough("tap NextWeightScreen");
    ASSERT_TRUE(active("CheckupScreen"));
  }
  void thermometerStep() { playThrough("thermometer"); }
  void bloodPressureStep() { playThrough("bloodpressure"); }
  void bringXrayIn() { playThrough("tap XrayBtn"); }
  void xrayStep() { playThrough("xray"); }
  void toInjection() {
    ASSERT_NO_FATAL_FAILURE(toCheckup());
    xrayStep();
  }
  // The injection on the ailment's limb, turned in; the finger is lifted.
  void placeInjection() { playThrough("wait turned InjectionObj 320"); }
  // Presses the plunger and moves the finger past the drag threshold sideways, so that the next moves
  // are drag events of their own.
  void takePlunger() {
    press("Plunger");
    glideBy(12, 0, 3);
  }
};

// --- The weighing ---

struct Weight {
  int patient;
  const char* reading;
};

void PrintTo(const Weight& w, std::ostream* os) { *os << "patient " << w.patient; }

class Weighing : public Gameplay1, public ::testing::WithParamInterface<Weight> {};

TEST_P(Weighing, CountsUpToThePatientsWeightOnceThenLeadsOnToTheCheckup) {
  const Weight w = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(w.patient));
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(active("WeightCharacter" + std::to_string(p)), p == w.patient) << p;
  EXPECT_FALSE(textOn("WeightText"));
  EXPECT_FALSE(active("CheckupScreen"));
  waitSeconds(1.5);  // the idle frames have begun
  EXPECT_EQ(game::imageOf(need("WeightCharacter" + std::to_string(w.patient)))->sprite().rfind(
                "3- Weight Machine Screen/" + std::to_string(w.patient) + "/", 0),
            0u);

  tap("WeighButton");
  frame();  // the button sound plays at the next frame
  EXPECT_EQ(played("buttonSound"), 1);
  EXPECT_FALSE(need("WeighButton").get<eng::Button>()->interactable());
  EXPECT_TRUE(tweenOn("weightMachineTop"));
  EXPECT_TRUE(textOn("WeightText"));
  std::vector<std::string> shown;
  for (int f = 0; f < 4 * 60; ++f) {
    frame();
    if (shown.empty() || shown.back() != text("WeightText")) shown.push_back(text("WeightText"));
  }
  EXPECT_EQ(shown.back(), w.reading);
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(std::stoi(w.reading)) + 1);  // "0", then 1 to the weight
  EXPECT_TRUE(imageOn("NextWeightScreen"));
  ASSERT_NE(need("NextWeightScreen").get<eng::TweenRotation>(), nullptr);
  EXPECT_TRUE(need("NextWeightScreen").get<eng::TweenRotation>()->enabled());  // it wobbles

  tap("WeighButton");  // the weighing runs once
  waitSeconds(1);
  EXPECT_EQ(played("buttonSound"), 0);
  EXPECT_EQ(text("WeightText"), w.reading);

  waitUntil([&] { return !tweenOn("NextWeightScreen"); }, "the next button to pop up");
  (void)played("buttonSound");
  tap("NextWeightScreen");
  EXPECT_FALSE(active("WeightScreen"));
  ASSERT_TRUE(active("CheckupScreen"));
  frame();
  EXPECT_EQ(played("buttonSound"), 1) << "the next button is heard like every other";
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(active("Character" + std::to_string(p)), p == w.patient) << p;
  waitSeconds(1.5);
  EXPECT_TRUE(head().headSwinging());
  EXPECT_EQ(tag("TemperatureBtn"), game::kUntagged);
  for (const char* tool : {"BpBtn", "XrayBtn", "InjectionBtn", "TopLightOff"}) EXPECT_EQ(tag(tool), game::kNotMove) << tool;
}

INSTANTIATE_TEST_SUITE_P(Patients, Weighing, ::testing::Values(Weight{1, "20"}, Weight{2, "19"}, Weight{3, "15"}),
                         [](const auto& info) { return "Patient" + std::to_string(info.param.patient); });

// --- Thermometer ---

TEST_F(Gameplay1, ThermometerHoldsTheHeadStillAndFinishesSevenPointSixSecondsAfterItsContact) {
  ASSERT_NO_FATAL_FAILURE(start(2));
  ASSERT_NO_FATAL_FAILURE(toCheckup());
  waitSeconds(1.5);
  ASSERT_TRUE(head().headSwinging());
  played("thermometer");

  const double contact = layStep("drag TemperatureBtn TemperatueColl");
  EXPECT_TRUE(sv().ToolAttach);
  EXPECT_TRUE(tweenOn("thermometerBack"));  // the reading panel slides in
  double soundAt = -1, doneAt = -1, barFrom = -1;
  while (doneAt < 0 && now() - contact < 10) {
    frame();
    if (soundAt < 0 && played("thermometer")) soundAt = now() - contact;
    if (barFrom < 0 && need("thermometerBar").get<eng::TweenScale>()->enabled()) barFrom = now() - contact;
    if (imageOn("Tick1")) doneAt = now() - contact;
    if (doneAt < 0) {
      EXPECT_FALSE(head().headSwinging()) << now() - contact;
      EXPECT_EQ(need("Face").localEulerAngles().z, 0) << now() - contact;
    }
  }
  EXPECT_NEAR(soundAt, 1.5, 1.5 * kFrame);
  EXPECT_NEAR(barFrom, 1.0, 1.5 * kFrame);
  EXPECT_NEAR(doneAt, 7.6, 1.5 * kFrame);
  EXPECT_GT(need("thermometerBar").localScale().y, 0.6f);  // the bar has risen
  EXPECT_FALSE(imageOn("ThermometerCard"));
  EXPECT_FALSE(sv().ToolAttach);
  EXPECT_TRUE(head().headSwinging());
  EXPECT_EQ(tag("BpBtn"), game::kUntagged);
}

// --- Blood pressure ---

TEST_F(Gameplay1, BloodPressureCountsToSeventyEightThenTheCuffGoesAndTheXrayUnlocks) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(toCheckup());
  thermometerStep();
  waitUnlocked("BpBtn");
  const double contact = layStep("drag BpBtn HandColl");
  std::set<std::string> shown;
  bool blinked = false;
  double unlockedAt = -1;
  while (now() - contact < 9) {
    frame();
    if (textOn("BPText")) shown.insert(text("BPText"));
    blinked = blinked || imageOn("BpCuffOn");
    if (unlockedAt < 0 && tag("XrayBtn") == game::kUntagged) {
      unlockedAt = now() - contact;
      EXPECT_EQ(text("BPText"), "78");
      EXPECT_FALSE(imageOn("BpTool"));
      EXPECT_FALSE(imageOn("BpCuffOn"));
      EXPECT_FALSE(textOn("BPText"));
      EXPECT_TRUE(imageOn("Tick2"));
    }
  }
  EXPECT_TRUE(blinked);
  EXPECT_NEAR(unlockedAt, 7.7, 1.5 * kFrame);
  EXPECT_EQ(text("BPText"), "78");
  EXPECT_TRUE(shown.count("77"));
  EXPECT_FALSE(shown.count("79"));
}

// --- The ailment's limb ---

class Limb : public Gameplay1, public ::testing::WithParamInterface<int> {};

TEST_P(Limb, TheCuffSwitchesTheTargetToTheLegOnlyForTheLegAilment) {
  const int ailment = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(3, ailment));
  ASSERT_NO_FATAL_FAILURE(toCheckup());
  EXPECT_TRUE(areaOn("HandColl"));
  EXPECT_FALSE(areaOn("LegColl"));
  thermometerStep();
  bloodPressureStep();
  EXPECT_EQ(areaOn("HandColl"), ailment == 2);
  EXPECT_EQ(areaOn("LegColl"), ailment == 1);
  xrayStep();

  // The injection laid on the other limb does nothing and goes back; on the ailment's limb it is given.
  const std::string other = ailment == 1 ? "HandColl" : "LegColl";
  dragAlong("InjectionBtn", {at(other)});
  EXPECT_FALSE(sv().InjectionFillingReady);
  EXPECT_EQ(tag("InjectionBtn"), game::kUntagged);
  placeInjection();
  ASSERT_TRUE(sv().InjectionFillingReady);
  takePlunger();
  for (int i = 0; i < 30 && active("InjectionObj"); ++i) glideBy(0, 3);
  release();
  ASSERT_FALSE(active("InjectionObj"));

  waitUnlocked("TopLightOff");
  // From its place beside the head the lamp goes to the leg around the hand, not over it.
  const std::vector<Vec2> toOther =
      ailment == 1 ? std::vector<Vec2>{at(other)} : std::vector<Vec2>{{-200, 165}, {-200, -117}, at(other)};
  dragAlong("TopLightOff", toOther);
  EXPECT_EQ(tag("TopLightOff"), game::kUntagged);
  layStep("light");
  EXPECT_TRUE(imageOn("TopLightOn"));
  EXPECT_FALSE(imageOn("TopLightOff"));
  EXPECT_TRUE(imageOn("NextGameplay1"));
}

INSTANTIATE_TEST_SUITE_P(Ailments, Limb, ::testing::Values(1, 2),
                         [](const auto& info) { return "Ailment" + std::to_string(info.param); });

// --- Injection ---

TEST_F(Gameplay1, PlungerFromSevenCompletesOnTheFifthUpwardDragAndDownwardDragsNeverMoveIt) {
  ASSERT_NO_FATAL_FAILURE(start(1, 2));
  ASSERT_NO_FATAL_FAILURE(toInjection());
  // Before the injection is on the patient its plunger is not pushed.
  EXPECT_EQ(need("Plunger").localPosition().y, 0);
  placeInjection();
  ASSERT_TRUE(sv().InjectionFillingReady);

  Object& plunger = need("Plunger");
  plunger.setLocalPosition({0, 7, 0});
  takePlunger();
  for (int i = 0; i < 6; ++i) glideBy(0, -4);
  EXPECT_EQ(plunger.localPosition().y, 7);
  for (int i = 1; i <= 4; ++i) {
    glideBy(0, 2);
    EXPECT_EQ(plunger.localPosition().y, 7 + i);
  }
  EXPECT_TRUE(active("InjectionObj"));
  EXPECT_EQ(tag("TopLightOff"), game::kNotMove);
  glideBy(0, 2);  // the fifth
  EXPECT_FALSE(active("InjectionObj"));
  EXPECT_FALSE(sv().InjectionFillingReady);
  EXPECT_EQ(tag("TopLightOff"), game::kUntagged);
  EXPECT_TRUE(need("TopLightOff").get<eng::TweenScale>()->enabled());  // the lamp pulses
  EXPECT_TRUE(imageOn("Tick4"));
  release();
}

TEST_F(Gameplay1, ThePlungerAtRestTakesTwelveUpwardDrags) {
  ASSERT_NO_FATAL_FAILURE(start(2, 1));
  ASSERT_NO_FATAL_FAILURE(toInjection());
  placeInjection();
  takePlunger();
  int drags = 0;
  while (active("InjectionObj") && drags < 20) {
    glideBy(0, 2);
    ++drags;
  }
  release();
  EXPECT_EQ(drags, 12);
}

// --- X-ray ---

TEST_F(Gameplay1, XrayButtonWorksOnceAndTheScanEndsWithThePictureShown) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(toCheckup());
  thermometerStep();
  bloodPressureStep();
  bringXrayIn();
  const Vec2 in = need("XrayTool").localPosition().xy();
  const Vec2 xrayAt = need("xray").anchoredPosition();
  tap("XrayBtn");  // the second press
  frames(3);
  EXPECT_FALSE(tweenOn("XrayTool"));
  EXPECT_EQ(need("XrayTool").localPosition().xy(), in);
  EXPECT_EQ(need("xray").anchoredPosition(), xrayAt);

  played("xRaySound");
  tap("XrayStartButton");
  const double t0 = now();
  bool seenOn = false, seenOff = false;
  while (now() - t0 < 2.95) {
    frame();
    (imageOn("xray") ? seenOn : seenOff) = true;
  }
  EXPECT_TRUE(seenOn && seenOff);  // it blinked
  EXPECT_EQ(played("xRaySound"), 1);
  game::setImage(need("xray"), false);  // whatever the last blink left
  waitUntil([&] { return imageOn("DoneButton"); }, "the scan to end");
  EXPECT_NEAR(now() - t0, 3, 1.5 * kFrame);
  EXPECT_TRUE(imageOn("xray"));
  EXPECT_FALSE(imageOn("Laser"));
  frames(30);
  EXPECT_TRUE(imageOn("xray"));  // the blinking has stopped

  tap("DoneButton");
  EXPECT_TRUE(imageOn("Tick3"));
  EXPECT_EQ(tag("InjectionBtn"), game::kUntagged);
  EXPECT_TRUE(tweenOn("XrayTool"));  // on its way back up
}

struct XrayCase {
  int ailment;
};

void PrintTo(const XrayCase& c, std::ostream* os) { *os << "ailment " << c.ailment; }

class XrayPicture : public Gameplay1, public ::testing::WithParamInterface<XrayCase> {};

TEST_P(XrayPicture, ShowsTheAilmentsPictureInItsPlace) {
  const XrayCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(2, c.ailment));
  // The leg's picture goes where the scene's xrayLegAt says; the hand's keeps its place in the scene.
  const Vec2 at = c.ailment == 1 ? toVec2(sceneField("GameManager", "TouchTools", "xrayLegAt")) : sceneAnchored("xray");
  ASSERT_NO_FATAL_FAILURE(toCheckup());
  thermometerStep();
  bloodPressureStep();
  bringXrayIn();
  EXPECT_EQ(game::imageOf(need("xray"))->sprite(), "Pelu_UI/3- Gameplay_1/xray_" + std::to_string(c.ailment));
  EXPECT_EQ(need("xray").anchoredPosition(), at);
}

INSTANTIATE_TEST_SUITE_P(Ailments, XrayPicture, ::testing::Values(XrayCase{1}, XrayCase{2}),
                         [](const auto& info) { return "Ailment" + std::to_string(info.param.ailment); });

// --- The whole screen ---

using dg_test::Choice;

class Gameplay1Autoplay : public Gameplay1, public ::testing::WithParamInterface<Choice> {};

TEST_P(Gameplay1Autoplay, PlaysTheWeighingAndTheCheckupToTheNextButton) {
  const Choice c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(c.patient, c.ailment));
  std::ostringstream out;
  app::Autoplayer player(session(), out);
  ASSERT_TRUE(player.playScene("Gameplay1")) << out.str();
  EXPECT_NE(out.str().find("step weigh done\nstep thermometer done\nstep bloodpressure done\nstep xray done\n"
                           "step injection done\nstep light done\ncompleted scene=Gameplay1"),
            std::string::npos)
      << out.str();
  EXPECT_TRUE(imageOn("NextGameplay1"));
  EXPECT_EQ(scene(), "Gameplay1");
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(active("Character" + std::to_string(p)), p == c.patient) << p;
  // The lamp lit on the ailment's limb.
  EXPECT_EQ(need("TopLightOff").anchoredPosition(),
            toVec2(sceneField(c.ailment == 1 ? "LegColl" : "HandColl", "collisionDetect", "lampAt")));

  tap("NextGameplay1");
  frames(2);
  EXPECT_EQ(scene(), "GamePlay2");
  EXPECT_EQ(sv().CharacterSelect, c.patient);
  EXPECT_EQ(sv().SurgeryNumber, c.ailment);
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, Gameplay1Autoplay,
                         dg_test::kEveryChoice, dg_test::choiceName);

}  // namespace
