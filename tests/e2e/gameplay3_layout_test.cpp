// The dressing screen's layout as shipped (data/scenes/GamePlay3.json), for every patient and ailment:
// the tools land on the sore limb's own picture, its target area covers that picture so a tool let go
// anywhere on it arrives, and every tool and button takes a wide press of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_trigger.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"
#include "tests/e2e/screen_fixture.h"

namespace {

using dg_test::Choice;
using eng::Object;
using eng::Vec2;

// What the child works on for an ailment.
struct Limb {
  const char* picture;  // the sore limb's own picture, followed by the patient's number
  const char* target;
  const char* otherPicture;  // the limb of the other ailment
  const char* shownBandage;
  const char* clip;  // the clip in hand
};
const Limb kLeg{"FinalLowerLeg", "legColl", "FinalForearm", "legBandage", "ClipMove1"};
const Limb kHand{"FinalForearm", "HandCollider", "FinalLowerLeg", "HandBandage", "ClipMove2"};

// The area a child's press lands in: round the rectangle's centre, at least the touch size.
struct Area {
  Vec2 min, max;
  bool overlaps(const Area& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};
Area pressArea(const Object& o) {
  const Vec2 c = app::centreOf(o), s = eng::pressSize(o);
  return {{c.x - s.x / 2, c.y - s.y / 2}, {c.x + s.x / 2, c.y + s.y / 2}};
}

bool pressableNow(const Object& o) {
  const auto* img = o.get<eng::Image>();
  if (!o.activeInHierarchy() || !o.hasRect() || !img || !game::imageIsOn(o) || !img->catchesPointer()) return false;
  if (o.get<eng::Button>()) return true;
  const auto* pe = o.get<eng::PointerEvents>();
  return pe && (pe->takesDrags() || !pe->pointerDown.empty());
}

bool boxContains(const eng::BoxTrigger::Box& b, Vec2 p) {
  const Vec2 d = p - b.centre;
  const float x = d.x * b.axisX.x + d.y * b.axisX.y, y = d.x * b.axisY.x + d.y * b.axisY.y;
  return std::abs(x) <= b.halfX && std::abs(y) <= b.halfY;
}

// A point of an object's rectangle in canvas units: (u, v) from 0 to 1 across and up it.
Vec2 pointOf(const Object& o, float u, float v) {
  const eng::LocalRect r = eng::localRect(o);
  return o.localToWorld({eng::lerp(r.min.x, r.max.x, u), eng::lerp(r.min.y, r.max.y, v), 0}).xy();
}

class DressingLayout : public dg_test::ScreenTest, public ::testing::WithParamInterface<Choice> {
 protected:
  void start() { startScene("GamePlay3", GetParam().patient, GetParam().ailment); }
  const Limb& limb() const { return GetParam().ailment == 1 ? kLeg : kHand; }
  Object& limbPicture() { return need(limb().picture + std::to_string(GetParam().patient)); }
  bool onLimb(Vec2 p) { return eng::rectContains(limbPicture(), p); }

  // Takes the tool, holds it over the wall away from the patient, then moves it to `to` in one step
  // and lets go there; returns whether the step ran.
  bool dropAt(const std::string& tool, Vec2 to, const std::function<bool()>& done) {
    press(tool);
    glide({-300, 200}, 6);
    glide(to, 1);
    frame();
    const bool arrived = done();
    release();
    return arrived;
  }
  bool bandaged() { return imageOn(limb().shownBandage); }
  bool clipped() { return active("Celebration"); }
};

// The limb is the chosen patient's, in view, and its target area covers its picture; the bandage shows
// round the wound on that picture (the hand's stars on the hand too), and the clip lands whole on the
// limb, over the bandage.
TEST_P(DressingLayout, ToolsLandOnTheSoreLimbsOwnPicture) {
  ASSERT_NO_FATAL_FAILURE(start());
  Object& picture = limbPicture();
  EXPECT_TRUE(picture.activeInHierarchy());
  EXPECT_EQ(picture.parent(), &need("FinalCharacter" + std::to_string(GetParam().patient)));
  const eng::BoxTrigger::Box area = need(limb().target).get<eng::BoxTrigger>()->worldBox();
  for (Vec2 corner : {pointOf(picture, 0, 0), pointOf(picture, 1, 0), pointOf(picture, 0, 1), pointOf(picture, 1, 1)}) {
    EXPECT_TRUE(boxContains(area, corner)) << corner.x << "," << corner.y;
    EXPECT_TRUE(std::abs(corner.x) <= 640 && std::abs(corner.y) <= 360) << corner.x << "," << corner.y;
  }
  // The head (its closed eyes cover it) is below the top centre, where the banner goes.
  EXPECT_LE(pointOf(need("FinalEyes" + std::to_string(GetParam().patient)), 1, 1).y, 300);

  const std::string wound = GetParam().ailment == 1 ? "Wound1" : "Wound2";
  EXPECT_TRUE(onLimb(at(wound)));
  layStep("bandage");
  Object& shown = need(limb().shownBandage);
  EXPECT_TRUE(onLimb(at(limb().shownBandage)));
  EXPECT_TRUE(eng::rectContains(shown, at(wound)));
  if (GetParam().ailment == 2) EXPECT_TRUE(onLimb(need("StarParticles").position().xy()));

  playThrough("wait free legClip");
  layStep("clip");
  Object& clip = need(limb().clip);
  for (float u : {0.f, 1.f})
    for (float v : {0.f, 1.f}) {
      EXPECT_TRUE(onLimb(pointOf(clip, u, v))) << u << "," << v;
      EXPECT_TRUE(eng::rectContains(shown, pointOf(clip, u, v))) << u << "," << v;
    }
}

// Let go anywhere on the sore limb's picture, near its corners as well as in the middle, each tool
// arrives; let go on the limb of the other ailment it does not.
TEST_P(DressingLayout, AToolLetGoAnywhereOnTheLimbArrives) {
  ASSERT_NO_FATAL_FAILURE(start());
  const std::string other = limb().otherPicture + std::to_string(GetParam().patient);
  EXPECT_FALSE(dropAt("bandageMove", at(other), [&] { return bandaged(); }));
  for (auto [u, v] : std::vector<std::array<float, 2>>{{0.5f, 0.5f}, {0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f},
                                                       {0.9f, 0.9f}}) {
    SCOPED_TRACE(std::to_string(u) + "," + std::to_string(v));
    ASSERT_NO_FATAL_FAILURE(start());
    const Vec2 spot = pointOf(limbPicture(), u, v);
    EXPECT_TRUE(dropAt("bandageMove", spot, [&] { return bandaged(); }));
    waitUnlocked("legClip");
    EXPECT_TRUE(dropAt("legClip", spot, [&] { return clipped(); }));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, DressingLayout, dg_test::kEveryChoice, dg_test::choiceName);

class DressingTouch : public dg_test::ScreenTest {
 protected:
  // Every object a press can land on now, but the home and music buttons, which fold under the settings
  // button until it opens them.
  std::vector<Object*> pressables() {
    std::vector<Object*> out;
    session().world().forEachObject([&](Object& o) {
      if (pressableNow(o) && o.name() != "HomeButton" && o.name() != "SoundButton") out.push_back(&o);
    });
    return out;
  }
  // Each press area at least 96 x 96, none overlapping another, all inside the design area and clear of
  // the top centre where the banner goes.
  void expectWideSeparatePresses() {
    const auto all = pressables();
    ASSERT_FALSE(all.empty());
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Area a = pressArea(*all[i]);
      SCOPED_TRACE(all[i]->name());
      EXPECT_GE(a.max.x - a.min.x, 96);
      EXPECT_GE(a.max.y - a.min.y, 96);
      for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(a.overlaps(pressArea(*all[j]))) << all[j]->name();
      EXPECT_TRUE(a.min.x >= -640 && a.max.x <= 640 && a.min.y >= -360 && a.max.y <= 360);
      EXPECT_FALSE(a.overlaps({{-170, 300}, {170, 360}}));
    }
  }
  // The arrow marking the tool to take next stays clear of the tool's picture all along its bob.
  void expectHintClearOf(const std::string& tool) {
    Object& hint = need("ToolHint");
    const Area toolArea{pointOf(need(tool), 0, 0), pointOf(need(tool), 1, 1)};
    auto* bob = hint.get<eng::TweenPosition>();
    ASSERT_NE(bob, nullptr);
    for (const eng::Vec3& place : {bob->from, bob->to}) {
      hint.setLocalPosition(place);
      EXPECT_FALSE(toolArea.overlaps({pointOf(hint, 0, 0), pointOf(hint, 1, 1)})) << tool;
    }
  }
  // Pressed 40 units off its centre, the tool comes along with the finger.
  void expectTakenOffCentre(const std::string& tool, const std::string& inHand) {
    for (Vec2 off : {Vec2{40, 40}, Vec2{-40, 40}, Vec2{40, -40}, Vec2{-40, -40}}) {
      pressAt(at(tool) + off);
      glide({-300, 200}, 6);
      EXPECT_NEAR(at(inHand).x, -300, dg_test::kNear) << tool << " " << off.x << "," << off.y;
      EXPECT_NEAR(at(inHand).y, 200, dg_test::kNear) << tool << " " << off.x << "," << off.y;
      release();
    }
  }
};

TEST_F(DressingTouch, ToolsAndButtonsTakeWideSeparatePresses) {
  ASSERT_NO_FATAL_FAILURE(startScene("GamePlay3", 2, 2));
  expectWideSeparatePresses();
  expectHintClearOf("bandageMove");
  expectTakenOffCentre("bandageMove", "bandageMove");

  dragOnto("bandageMove", "HandCollider", [&] { return imageOn("HandBandage"); });
  waitUnlocked("legClip");
  expectWideSeparatePresses();
  expectHintClearOf("legClip");
  expectTakenOffCentre("legClip", "ClipMove2");

  dragOnto("legClip", "HandCollider", [&] { return active("Celebration"); });
  waitUntil([&] { return eng::uiOf(session().world())->hitTest(session().canvasToScreen(at("GameCompleteButton"))) ==
                         &need("GameCompleteButton"); },
            "the game-complete control");
  expectWideSeparatePresses();
}

}  // namespace
