// The weight screen and the check-up (data/scenes/Gameplay1.json) laid out for a small child, for every
// patient and ailment, played through the pointer: every tool is taken by a press well off its centre and
// dropped near an end of the drawn body part (not on its middle), and after every step the place the step
// put the tool in lies on the picture of the part it treats. At every stop, everything a finger can press
// takes presses over at least 96 x 96 canvas units, no two such areas overlap, and none lies off the design
// area or under the banner. The weighing leaves the patient standing on the plate with the dial's needle
// and the reading in sight; the x-ray film shows the ailment's limb where that limb is, on the machine's
// glass; what waits off the screen waits past the bleed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/box_trigger.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"
#include "game/state/static_variables.h"
#include "tests/e2e/screen_fixture.h"

namespace {

using dg_test::Choice;
using eng::Object;
using eng::Vec2;
using SV = game::StaticVariables;

constexpr float kLeastPress = 96;
constexpr float kOff = 40;  // how far off a tool's centre the finger takes it

// An axis-aligned box in canvas units.
struct Box {
  Vec2 lo, hi;
  bool overlaps(const Box& o) const {
    return lo.x < o.hi.x - 0.5f && o.lo.x < hi.x - 0.5f && lo.y < o.hi.y - 0.5f && o.lo.y < hi.y - 0.5f;
  }
  bool within(const Box& o) const { return lo.x >= o.lo.x && lo.y >= o.lo.y && hi.x <= o.hi.x && hi.y <= o.hi.y; }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.lo.x << ", " << b.lo.y << ")-(" << b.hi.x << ", " << b.hi.y << ")";
}

const Box kDesignArea{{-640, -360}, {640, 360}};
const Box kBanner{{-170, 300}, {170, 360}};  // where the banner shows, top centre
const Box kBleed{{-840, -480}, {840, 480}};   // the most any screen shape shows

// Where each tool is let go on its part, as fractions of the part's picture from its lower left: near the
// ends and the sides, never the middle.
struct Drops {
  const char* name;
  Vec2 thermometer, cuff, injection, lamp;
};
void PrintTo(const Drops& d, std::ostream* os) { *os << d.name; }

class Gameplay1Layout : public dg_test::ScreenTest, public ::testing::WithParamInterface<std::tuple<Choice, Drops>> {
 protected:
  Choice choice() const { return std::get<0>(GetParam()); }
  const Drops& drops() const { return std::get<1>(GetParam()); }
  bool legAilment() const { return choice().ailment == 1; }
  std::string limb() const { return legAilment() ? "CheckupLeg" : "CheckupArm"; }
  std::string limbArea() const { return legAilment() ? "LegColl" : "HandColl"; }

  // The point of an object's rectangle at fractions of it from its lower left, in canvas units.
  Vec2 pointOf(const std::string& name, Vec2 f) {
    Object& o = need(name);
    const eng::LocalRect r = eng::localRect(o);
    return o.localToWorld({eng::lerp(r.min.x, r.max.x, f.x), eng::lerp(r.min.y, r.max.y, f.y), 0}).xy();
  }
  Box boxOf(const std::string& name) {
    Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const eng::Vec3& c : eng::worldCorners(need(name))) {
      b.lo = {std::min(b.lo.x, c.x), std::min(b.lo.y, c.y)};
      b.hi = {std::max(b.hi.x, c.x), std::max(b.hi.y, c.y)};
    }
    return b;
  }
  bool onPicture(const std::string& part, Vec2 p) { return eng::rectContains(need(part), p); }
  Vec2 placeOf(const std::string& tool) { return need(tool).position().xy(); }
  void expectOn(const std::string& part, const std::string& tool, Vec2 p) {
    EXPECT_TRUE(onPicture(part, p)) << tool << " at (" << p.x << ", " << p.y << ") is off " << part << " "
                                    << boxOf(part);
  }
  // The part's picture, but for a thin edge, lies inside the target area that stands for it.
  void expectCovered(const std::string& part, const std::string& area, float edge) {
    const eng::BoxTrigger::Box t = need(area).get<eng::BoxTrigger>()->worldBox();
    for (float fx : {edge, 0.5f, 1 - edge})
      for (float fy : {edge, 0.5f, 1 - edge}) {
        const Vec2 p = pointOf(part, {fx, fy});
        const Vec2 d = p - t.centre;
        EXPECT_LE(std::fabs(d.x * t.axisX.x + d.y * t.axisX.y), t.halfX + 0.01f) << part << " " << fx << "," << fy;
        EXPECT_LE(std::fabs(d.x * t.axisY.x + d.y * t.axisY.y), t.halfY + 0.01f) << part << " " << fx << "," << fy;
      }
  }

  // Everything a finger can press now (a button or a tool whose picture takes the pointer, on some screen
  // shape), with the box of its press area. The settings panel's home and music buttons lie folded under
  // the settings button until it opens.
  std::vector<std::pair<std::string, Box>> pressAreas() {
    std::vector<std::pair<std::string, Box>> out;
    const Vec2 settings = at("SettingButton");
    s_->world().forEachObject([&](Object& o) {
      if (!o.activeInHierarchy() || !o.hasRect()) return;
      const auto* img = o.get<eng::Image>();
      if (!img || !img->enabled() || !img->catchesPointer()) return;
      const auto* pe = o.get<eng::PointerEvents>();
      if (!o.get<eng::Button>() && !(pe && (pe->takesDrags() || !pe->pointerDown.empty()))) return;
      const Vec2 c = app::centreOf(o);
      if ((o.name() == "HomeButton" || o.name() == "SoundButton") && std::hypot(c.x - settings.x, c.y - settings.y) < 1)
        return;
      const Vec2 s = eng::pressSize(o);
      const float a = o.worldRotationZ() * 3.14159265f / 180, ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
      const Vec2 half{(ca * s.x + sa * s.y) / 2, (sa * s.x + ca * s.y) / 2};
      const Box box{c - half, c + half};
      if (!box.overlaps(kBleed)) return;  // waiting past every screen's edge, out of a finger's reach
      EXPECT_GE(std::min(s.x, s.y), kLeastPress) << o.name() << " takes presses over " << s.x << " x " << s.y;
      out.push_back({o.name(), box});
    });
    return out;
  }
  // At a stop: the press areas are big enough, apart, on the design area and clear of the banner.
  void expectPressAreasFit(const std::string& when) {
    SCOPED_TRACE(when);
    const auto areas = pressAreas();
    for (std::size_t i = 0; i < areas.size(); ++i) {
      const auto& [name, box] = areas[i];
      EXPECT_TRUE(box.within(kDesignArea)) << name << " " << box;
      EXPECT_FALSE(box.overlaps(kBanner)) << name << " " << box;
      for (std::size_t j = i + 1; j < areas.size(); ++j)
        EXPECT_FALSE(box.overlaps(areas[j].second)) << name << " " << box << " and " << areas[j].first << " "
                                                    << areas[j].second;
    }
  }

  // The finger takes the tool `off` from its centre and glides to `to` until `done` holds, then lets go.
  void take(const std::string& tool, Vec2 off, Vec2 to, const std::function<bool()>& done, const std::string& what) {
    pressAt(at(tool) + off);
    const bool hit = glide(to, 14, done);
    release();
    ASSERT_TRUE(hit || done()) << what << ": " << tool << " taken at (" << off.x << ", " << off.y
                               << ") off its centre and let go at (" << to.x << ", " << to.y << ")";
  }
  void tapOff(const std::string& name, Vec2 off) {
    pressAt(at(name) + off);
    release();
  }
  auto locked(const std::string& tool) {
    return [this, tool] { return tag(tool) == game::kNotMove; };
  }
  bool tweening(const std::string& name) {
    auto* t = need(name).get<eng::TweenPosition>();
    return t && t->enabled();
  }
};

TEST_P(Gameplay1Layout, EveryToolLandsOnThePartItTreatsAndEveryPressIsBigAndApart) {
  const Choice c = choice();
  const std::string patient = std::to_string(c.patient);
  ASSERT_NO_FATAL_FAILURE(startScene("Gameplay1", c.patient, c.ailment));

  // --- the weighing ---
  expectPressAreasFit("the weight screen");
  tapOff("WeighButton", {kOff, 0});
  ASSERT_FALSE(need("WeighButton").get<eng::Button>()->interactable()) << "the weigh button taken off its centre";
  waitUntil([&] { return imageOn("NextWeightScreen") && !tweening("NextWeightScreen"); }, "the weighing");
  const Vec2 feet = placeOf("WeightCharacter" + patient);
  const Box plate = boxOf("weightMachineTop");
  EXPECT_NEAR(feet.y, plate.hi.y, 1) << "the patient stands on the plate";
  EXPECT_TRUE(feet.x > plate.lo.x + 60 && feet.x < plate.hi.x - 60) << feet.x << " on " << plate;
  const std::string needle = "WeightNeedle" + patient;
  ASSERT_TRUE(active(needle)) << "the dial shows the weighing";
  EXPECT_FALSE(boxOf(needle).overlaps(boxOf("WeightText"))) << "the reading covers the needle";
  EXPECT_FALSE(boxOf("WeightCharacter" + patient).overlaps(boxOf(needle))) << "the patient hides the needle";
  EXPECT_FALSE(boxOf("WeightCharacter" + patient).overlaps(boxOf("WeightText"))) << "the patient hides the reading";
  expectPressAreasFit("the weighing done");
  tapOff("NextWeightScreen", {-kOff * 0.7f, kOff * 0.7f});
  ASSERT_TRUE(active("CheckupScreen"));
  frame();

  // --- the check-up, before the first step ---
  expectPressAreasFit("the check-up");
  EXPECT_TRUE(boxOf("Face").within(kDesignArea));
  EXPECT_LT(boxOf("Face").hi.y, kBanner.lo.y) << "the patient's head is under the banner";
  for (const char* away : {"thermometerBack", "XrayTool"})
    EXPECT_FALSE(boxOf(away).overlaps(kBleed)) << away << " waits on a screen shape's edge: " << boxOf(away);
  expectCovered("Face", "TemperatueColl", 0.1f);
  expectCovered("CheckupArm", "HandColl", 0.03f);
  expectCovered("CheckupLeg", "LegColl", 0.03f);
  const std::string sore = legAilment() ? "SoreLeg" : "SoreHand";
  EXPECT_TRUE(active(sore) && !active(legAilment() ? "SoreHand" : "SoreLeg")) << "the ailment's sore";
  expectOn(limb(), sore, at(sore));

  // --- thermometer into the mouth ---
  take("TemperatureBtn", {kOff, 0}, pointOf("Face", drops().thermometer), locked("TemperatureBtn"), "the thermometer");
  const Vec2 bulb = placeOf("ThermometerCard");
  expectOn("Face", "the thermometer", bulb);
  EXPECT_LT(bulb.y, at("Face").y) << "the thermometer's bulb is in the mouth, below the middle of the face";
  expectPressAreasFit("the temperature reading");
  waitUnlocked("BpBtn");

  // --- the cuff round the arm ---
  take("BpBtn", {-kOff, 0}, pointOf("CheckupArm", drops().cuff), locked("BpBtn"), "the cuff");
  expectOn("CheckupArm", "the cuff", placeOf("BpTool"));
  expectPressAreasFit("the blood-pressure reading");
  waitUnlocked("XrayBtn");

  // --- the x-ray: the film of the ailment's limb lights up where the limb is, on the glass ---
  tapOff("XrayBtn", {0, kOff});
  ASSERT_EQ(tag("XrayBtn"), game::kNotMove) << "the x-ray button taken off its centre";
  waitUntil([&] { return !tweening("XrayTool"); }, "the x-ray machine");
  expectOn(limb(), "the x-ray film", at("xray"));
  EXPECT_TRUE(boxOf("xray").within(boxOf("XrayTool"))) << boxOf("xray") << " off the machine " << boxOf("XrayTool");
  expectPressAreasFit("the x-ray machine down");
  tapOff("XrayStartButton", {0, -kOff});
  waitUntil([&] { return imageOn("DoneButton"); }, "the scan");
  expectPressAreasFit("the scan done");
  tapOff("DoneButton", {kOff, 0});
  waitUnlocked("InjectionBtn");
  waitUntil([&] { return !tweening("XrayTool"); }, "the x-ray machine to go");

  // --- the injection on the ailment's limb, the plunger pushed up ---
  take("InjectionBtn", {-kOff * 0.7f, -kOff * 0.7f}, pointOf(limb(), drops().injection),
       [] { return SV::InjectionFillingReady; }, "the injection");
  waitSeconds(1.1);  // it turns in
  expectOn(limb(), "the injection", placeOf("InjectionObj"));
  expectOn(limb(), "the needle's tip", pointOf("InjectionNeedle", {0.5f, 1}));
  expectPressAreasFit("the injection in");
  pressAt(at("Plunger") + Vec2{kOff, 0});
  glideBy(-12, 0, 3);
  for (int i = 0; i < 40 && active("InjectionObj"); ++i) glideBy(0, 3);
  release();
  ASSERT_FALSE(active("InjectionObj")) << "the plunger taken off its centre and pushed up";

  // --- the lamp on the same limb; pulsing on its shelf, it reaches nothing by itself ---
  waitUnlocked("TopLightOff");
  waitSeconds(1.5);
  EXPECT_EQ(tag("TopLightOff"), game::kUntagged);
  expectPressAreasFit("the lamp to take");
  take("TopLightOff", {0, -kOff}, pointOf(limb(), drops().lamp), locked("TopLightOff"), "the lamp");
  expectOn(limb(), "the lamp's light", placeOf("TopLightOff"));
  EXPECT_TRUE(imageOn("NextGameplay1"));
  expectPressAreasFit("the check-up done");
}

INSTANTIATE_TEST_SUITE_P(
    EveryChoice, Gameplay1Layout,
    ::testing::Combine(dg_test::kEveryChoice,
                       ::testing::Values(Drops{"NearTheEnds", {0.25f, 0.85f}, {0.3f, 0.12f}, {0.7f, 0.1f}, {0.3f, 0.88f}},
                                         Drops{"NearTheOtherEnds", {0.75f, 0.2f}, {0.7f, 0.9f}, {0.3f, 0.9f},
                                               {0.7f, 0.12f}})),
    [](const auto& info) {
      return dg_test::choiceName({std::get<0>(info.param), info.index}) + std::get<1>(info.param).name;
    });

}  // namespace
