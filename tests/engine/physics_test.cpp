// Trigger areas and contacts: tools (bodies) entering target areas on small worlds built here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "engine/physics/box_trigger.h"
#include "engine/physics/contacts.h"

using namespace eng;

namespace {

// Writes "<object>#<n><-<other>" into a shared journal for every contact, then runs `then`.
class Recorder : public Component {
  DG_COMPONENT(Recorder)
 public:
  // Points at a journal owned elsewhere, in these tests the fixture's; while it is null nothing is
  // written.
  std::vector<std::string>* journal = nullptr;
  // Tells apart several recorders on one object, so a journal shows which of them heard the
  // contact and in what order.
  int n = 1;
  std::function<void(Recorder&, Object&)> then;

  // The line goes into the journal before `then` runs, so a contact is on record even when the
  // handler destroys the object or area it came from.
  void onTriggerEnter(Object& other) override {
    if (journal) journal->push_back(object().name() + "#" + std::to_string(n) + "<-" + other.name());
    if (then) then(*this, other);
  }
};

const ComponentInfo& Recorder::typeInfo() {
  static const ComponentInfo info = Declare<Recorder>("Recorder").build();
  return info;
}

using Journal = std::vector<std::string>;

// Each test gets a fresh world, log and journal, since googletest builds a new fixture per test.
// The usual pattern is to place areas, move one, then compare stepAndTake() with the expected
// journal.
struct Contacts : ::testing::Test {
  // Declared before `w`, whose initializer takes it; members are initialized in declaration order.
  Log log;
  World w{log};
  Journal journal;

  Contacts() {
    log.setQuiet(true);
    installBuiltIns(w);
  }
  // An object with a box area and a recorder.
  Object& area(const std::string& name, Vec3 pos, Vec2 size, bool body, Object* parent = nullptr) {
    Object& o = w.createObject(name, parent);
    o.setLocalPosition(pos);
    auto& t = o.add<BoxTrigger>();
    t.size = size;
    t.body = body;
    recorder(o);
    return o;
  }
  // Adds another recorder on every call, so an object from area(), which already has number 1,
  // gets its second with n = 2.
  Recorder& recorder(Object& o, int n = 1) {
    auto& r = o.add<Recorder>();
    r.journal = &journal;
    r.n = n;
    return r;
  }
  // With the default sizes, tool and target overlap while their centres are less than 10 + 50 = 60
  // apart on both x and y. That is why x = 40 makes contact and x = 300 does not.
  Object& tool(Vec3 pos, Vec2 size = {20, 20}) { return area("tool", pos, size, true); }
  Object& target(Vec3 pos = {}, Vec2 size = {100, 100}) { return area("target", pos, size, false); }
  // Each frame is handed one fixed step of time. Lines recorded here stay in the journal until
  // stepAndTake() takes them or the test clears it.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) w.frame(Clock::kFixedStep);
  }
  // Steps once and hands back what was recorded since the last call.
  Journal stepAndTake(int n = 1) {
    step(n);
    Journal out;
    // Swapping with an empty journal leaves the fixture's one empty, so the next call reports only
    // newer contacts.
    out.swap(journal);
    return out;
  }
};

const Journal kEnter{"tool#1<-target", "target#1<-tool"};
const Journal kNone{};

TEST_F(Contacts, OneContactPerOverlapAndANewOneAfterParting) {
  Object& t = tool({300, 0, 0});
  target();
  EXPECT_EQ(stepAndTake(), kNone);
  t.setLocalPosition({40, 0, 0});
  EXPECT_EQ(stepAndTake(), kEnter) << "both objects learn of the contact, the body's first";
  // Centres are 30 and 20 apart, both under 60, so the overlap from x = 40 was not broken between
  // the frames.
  t.setLocalPosition({-30, 20, 0});
  EXPECT_EQ(stepAndTake(5), kNone) << "moving while still overlapping is the same contact";
  t.setLocalPosition({300, 0, 0});
  EXPECT_EQ(stepAndTake(), kNone);
  t.setLocalPosition({0, 0, 0});
  EXPECT_EQ(stepAndTake(), kEnter) << "a new overlap after parting is a new contact";
  // The count covers contacts that hold now, not those made so far: two were made in this test and
  // one remains.
  EXPECT_EQ(w.system<ContactSystem>()->contactCount(), 1u);
}

TEST_F(Contacts, EveryComponentOfBothObjectsHearsInOrder) {
  Object& t = tool({300, 0, 0});
  Object& g = target();
  recorder(g, 2).setEnabled(false);  // components hear contacts whether enabled or not
  // This area spans -5 to 5 and the tool at x = 40 spans 30 to 50, so only the large area is met
  // and each recorder hears one contact.
  g.add<BoxTrigger>().size = {10, 10};  // a second area on the target, far from the tool's path
  recorder(t, 2);
  t.setLocalPosition({40, 0, 0});
  EXPECT_EQ(stepAndTake(), (Journal{"tool#1<-target", "tool#2<-target", "target#1<-tool", "target#2<-tool"}));
}

TEST_F(Contacts, OnlyPairsWithABodyMeetEachPairOnceAndNeverOnTheSameObject) {
  Object& a = area("a", {}, {100, 100}, false);
  area("b", {10, 0, 0}, {100, 100}, false);
  EXPECT_EQ(stepAndTake(3), kNone) << "two target areas never make contact";

  // c spans 275 to 325 and d 285 to 335, so they meet each other but stay clear of a and b near
  // the origin.
  area("c", {300, 0, 0}, {50, 50}, true);
  area("d", {310, 0, 0}, {50, 50}, true);
  EXPECT_EQ(stepAndTake(), (Journal{"c#1<-d", "d#1<-c"})) << "two bodies meet once, not once from each side";

  // A body with a second area on the same object: its own areas do not meet.
  auto& extra = a.add<BoxTrigger>();
  // Only the new area is a body, so it may meet b's area but must skip the first area on its own
  // object. The c and d contact still holds and is not reported again.
  extra.body = true;
  EXPECT_EQ(stepAndTake(), (Journal{"a#1<-b", "b#1<-a"}));
}

// Each way of taking an area out of play, and of bringing it back, while the tool lies on the target.
TEST_F(Contacts, AnAreaOutOfPlayMakesNoContactAndReturnsWithANewOne) {
  struct Case {
    const char* what;
    // Takes the area out of play when `on` is false and brings it back when true.
    std::function<void(Object& tool, Object& target, bool on)> set;
  };
  const Case cases[] = {
      {"target area disabled", [](Object&, Object& g, bool on) { g.get<BoxTrigger>()->setEnabled(on); }},
      {"tool area disabled", [](Object& t, Object&, bool on) { t.get<BoxTrigger>()->setEnabled(on); }},
      {"target object inactive", [](Object&, Object& g, bool on) { g.setActive(on); }},
      {"target's parent inactive", [](Object&, Object& g, bool on) { g.parent()->setActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target sits under a holder so that the parent case has a parent to switch off.
    Object& holder = w.createObject("holder");
    Object& g = area("target", {}, {100, 100}, false, &holder);
    Object& t = tool({300, 0, 0});
    // First round: the area is already out when the tool arrives, so the overlap must stay silent
    // until the area returns.
    c.set(t, g, false);
    t.setLocalPosition({0, 0, 0});
    EXPECT_EQ(stepAndTake(3), kNone);
    c.set(t, g, true);
    EXPECT_EQ(stepAndTake(), kEnter) << "back in play while overlapping";
    EXPECT_EQ(stepAndTake(2), kNone);
    c.set(t, g, false);
    // One frame has to pass with the area out so that its contact is dropped. A report made here
    // would stay in the journal and fail the next check.
    step();
    c.set(t, g, true);
    EXPECT_EQ(stepAndTake(), kEnter) << "its old contact was forgotten";
    // Takes the target along as its child; a target left behind would meet the next case's tool.
    w.destroy(holder);
    w.destroy(t);
    step();
    journal.clear();
  }
}

TEST_F(Contacts, ARemovedAreaStopsMakingContacts) {
  Object& t = tool({300, 0, 0});
  Object& g = target();
  // The component is gone from its object at once, as the next check shows, without waiting for a
  // frame.
  w.destroy(*g.get<BoxTrigger>());
  EXPECT_EQ(g.get<BoxTrigger>(), nullptr);
  t.setLocalPosition({0, 0, 0});
  EXPECT_EQ(stepAndTake(), kNone) << "removed in the same frame";
  t.setLocalPosition({300, 0, 0});
  step();
  t.setLocalPosition({0, 0, 0});
  EXPECT_EQ(stepAndTake(3), kNone);
  EXPECT_EQ(w.system<ContactSystem>()->contactCount(), 0u);

  // The target removes its own area when the tool arrives; an area added in its place right after (likely
  // in the same memory) is a new area and makes a new contact.
  g.add<BoxTrigger>().size = {100, 100};
  g.get<Recorder>()->then = [](Recorder& r, Object&) {
    r.world().destroy(*r.object().get<BoxTrigger>());
    r.then = nullptr;
  };
  // Both lines appear although the target removes its area: the tool hears first, and the target's
  // recorder writes its line before it runs the handler.
  EXPECT_EQ(stepAndTake(), kEnter);
  g.add<BoxTrigger>().size = {100, 100};
  // The tool has not moved, so this report can only come from treating the replacement area as
  // new.
  EXPECT_EQ(stepAndTake(), kEnter);
}

// Shapes by themselves: a target at the origin and a tool, each with a size and a turn about z.
TEST_F(Contacts, BoxesOverlapAsTurnedBoxesAndTouchingEdgesStayApart) {
  struct Case {
    const char* what;
    Vec2 targetSize;
    float targetRot;
    Vec3 toolPos;
    Vec2 toolSize;
    float toolRot;
    bool contact;
  };
  // The diamond is a 100 square turned by 45 degrees, so its points reach 70.7 from its centre. At
  // x = 115 its point comes to 44.3, inside the square's side at 50. At (110, 110) it starts at
  // 39.3 on x and y, so the square's axes show an overlap; along the diagonal the centres are
  // 155.6 apart while the shapes reach only 70.7 + 50 = 120.7, which parts them. The diagonal bar
  // reaches 100 along its line, so (60, 60), 84.9 out, is on it, while (60, -60) lies 84.9 to its
  // side.
  const Case cases[] = {
      {"edges touching", {100, 100}, 0, {100, 0, 0}, {100, 100}, 0, false},
      {"corners touching", {100, 100}, 0, {100, 100, 0}, {100, 100}, 0, false},
      {"just overlapping", {100, 100}, 0, {99.9f, 0, 0}, {100, 100}, 0, true},
      {"long bar laid upright misses what lay on it", {200, 20}, 90, {80, 0, 0}, {20, 20}, 0, false},
      {"long bar laid upright reaches what lay above it", {200, 20}, 90, {0, 80, 0}, {20, 20}, 0, true},
      {"diagonal bar: on the line", {200, 20}, 45, {60, 60, 0}, {10, 10}, 0, true},
      {"diagonal bar: inside its bounding box, off the line", {200, 20}, 45, {60, -60, 0}, {10, 10}, 0, false},
      {"diamond beside a square corner: only the diamond's own axes part them",
       {100, 100}, 0, {110, 110, 0}, {100, 100}, 45, false},
      {"diamond's point into a square side", {100, 100}, 0, {115, 0, 0}, {100, 100}, 45, true},
      {"turned tool, bar tilted away", {200, 20}, -30, {70, 40, 0}, {30, 10}, 60, false},
      {"turned tool along a tilted bar", {200, 20}, 30, {70, 40, 0}, {30, 10}, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& g = target({}, c.targetSize);
    g.setLocalEulerAngles({0, 0, c.targetRot});
    Object& t = tool(c.toolPos, c.toolSize);
    t.setLocalEulerAngles({0, 0, c.toolRot});
    EXPECT_EQ(stepAndTake(), c.contact ? kEnter : kNone);
    // Both objects go and a frame passes before the next case, so its shapes meet nothing left
    // over.
    w.destroy(g);
    w.destroy(t);
    step();
    journal.clear();
  }
}

// The target's area under a parent; a 2 x 2 tool probes one point.
TEST_F(Contacts, AreasFollowPositionTurnScaleAndOffsetThroughParents) {
  struct Case {
    const char* what;
    Vec3 parentPos;
    float parentRot;
    Vec3 parentScale;
    Vec3 localPos;
    float localRot;
    Vec3 localScale;
    Vec2 offset;
    Vec2 size;
    Vec3 probe;
    bool contact;
  };
  // A size of 50 under a parent scale of 2 spans 150 to 250 around x = 200, so the probe at 240
  // hits and the one at 260 misses. An offset of (100, 0) turned by 90 degrees lands at (0, 100).
  // An offset of 50 scaled by 2 centres the area at 100, spanning 90 to 110. A scale of -2 on a
  // size of 100 must still reach 100 to each side, so -90 is inside.
  const Case cases[] = {
      {"parent's scale widens the area", {200, 0, 0}, 0, {2, 2, 1}, {}, 0, {1, 1, 1}, {}, {50, 50}, {240, 0, 0}, true},
      {"beyond the scaled edge", {200, 0, 0}, 0, {2, 2, 1}, {}, 0, {1, 1, 1}, {}, {50, 50}, {260, 0, 0}, false},
      {"parent's turn carries the child", {}, 90, {1, 1, 1}, {100, 0, 0}, 0, {1, 1, 1}, {}, {20, 20}, {0, 100, 0}, true},
      {"not where the unturned child would be", {}, 90, {1, 1, 1}, {100, 0, 0}, 0, {1, 1, 1}, {}, {20, 20},
       {100, 0, 0}, false},
      {"offset turns with the object", {}, 0, {1, 1, 1}, {}, 90, {1, 1, 1}, {100, 0}, {20, 20}, {0, 100, 0}, true},
      {"offset is not taken unturned", {}, 0, {1, 1, 1}, {}, 90, {1, 1, 1}, {100, 0}, {20, 20}, {100, 0, 0}, false},
      {"offset is scaled", {}, 0, {2, 2, 1}, {}, 0, {1, 1, 1}, {50, 0}, {10, 10}, {100, 0, 0}, true},
      {"offset is not taken unscaled", {}, 0, {2, 2, 1}, {}, 0, {1, 1, 1}, {50, 0}, {10, 10}, {50, 0, 0}, false},
      {"uneven scale: wide", {}, 0, {1, 1, 1}, {}, 0, {3, 1, 1}, {}, {20, 20}, {25, 0, 0}, true},
      {"uneven scale: not tall", {}, 0, {1, 1, 1}, {}, 0, {3, 1, 1}, {}, {20, 20}, {0, 25, 0}, false},
      {"mirrored scale still has a size", {}, 0, {-2, 1, 1}, {}, 0, {1, 1, 1}, {}, {100, 100}, {-90, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& parent = w.createObject("parent");
    parent.setLocalPosition(c.parentPos);
    parent.setLocalEulerAngles({0, 0, c.parentRot});
    parent.setLocalScale(c.parentScale);
    Object& g = area("target", c.localPos, c.size, false, &parent);
    g.setLocalEulerAngles({0, 0, c.localRot});
    g.setLocalScale(c.localScale);
    g.get<BoxTrigger>()->offset = c.offset;
    // The probe reaches just 1 to each side of its point, so a hit places the area almost exactly.
    Object& t = tool(c.probe, {2, 2});
    EXPECT_EQ(stepAndTake(), c.contact ? kEnter : kNone);
    w.destroy(parent);
    w.destroy(t);
    step();
    journal.clear();
  }
}

TEST_F(Contacts, MovingAParentBringsItsAreaOntoTheTool) {
  Object& parent = w.createObject("parent");
  parent.setLocalPosition({500, 0, 0});
  area("target", {0, 0, 0}, {100, 100}, false, &parent);
  tool({0, 0, 0});
  EXPECT_EQ(stepAndTake(), kNone);
  // Only the parent moves: the target's local position stays zero, yet its area goes from 450..550
  // to -20..80 on x, over the tool at -10..10.
  parent.setLocalPosition({30, 0, 0});
  EXPECT_EQ(stepAndTake(), kEnter);
}

// Handlers that change the scene while the frame's contacts are being reported. The tool lands on two
// targets in the same frame; the first target's first handler acts, then its second handler records.
TEST_F(Contacts, HandlersMayChangeWhatLaterReportsWouldUse) {
  struct Case {
    const char* what;
    bool secondOn;
    std::function<void(Recorder& self, Object& other)> act;
    // `landing` is the journal of the frame in which the tool arrives, `next` that of the two
    // frames after it.
    Journal landing, next;
  };
  // Destroying the tool silences first's second recorder and the contact with second. Destroying
  // first silences its own second recorder, but the tool still meets second. Removing only the
  // tool's area leaves both objects alive, so first's second recorder still hears, while second
  // gets no contact. An area switched on by a handler waits for the next frame to make its
  // contact.
  const Case cases[] = {
      {"destroys the tool object", true, [](Recorder& r, Object& other) { r.world().destroy(other); },
       {"tool#1<-first", "first#1<-tool"}, {}},
      {"destroys its own object", true, [](Recorder& r, Object&) { r.world().destroy(r.object()); },
       {"tool#1<-first", "first#1<-tool", "tool#1<-second", "second#1<-tool"}, {}},
      {"destroys the tool's area", true,
       [](Recorder& r, Object& other) { r.world().destroy(*other.get<BoxTrigger>()); },
       {"tool#1<-first", "first#1<-tool", "first#2<-tool"}, {}},
      {"hands over from its own area to the other target's", false,
       [](Recorder& r, Object&) {
         r.object().get<BoxTrigger>()->setEnabled(false);
         r.world().find("second")->get<BoxTrigger>()->setEnabled(true);
       },
       {"tool#1<-first", "first#1<-tool", "first#2<-tool"}, {"tool#1<-second", "second#1<-tool"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& t = tool({300, 0, 0});
    Object& first = area("first", {}, {100, 100}, false);
    recorder(first, 2);
    first.get<Recorder>()->then = c.act;
    area("second", {20, 0, 0}, {100, 100}, false).get<BoxTrigger>()->setEnabled(c.secondOn);
    t.setLocalPosition({10, 0, 0});
    EXPECT_EQ(stepAndTake(), c.landing);
    // The tool may be gone by now, so it is looked up by name instead of through `t`. The move of
    // 5 keeps it over both targets, so a contact that already holds must not be reported again.
    if (Object* o = w.find("tool")) o->setLocalPosition({15, 0, 0});
    EXPECT_EQ(stepAndTake(2), c.next);
    // Looked up again by name, because a handler may have destroyed any of these and the earlier
    // references would dangle.
    for (auto* name : {"tool", "first", "second"})
      if (Object* o = w.find(name)) w.destroy(*o);
    step();
    journal.clear();
    EXPECT_EQ(w.system<ContactSystem>()->contactCount(), 0u);
  }
}

TEST_F(Contacts, SceneDataSetsTheAreaAndItsOnFlag) {
  SceneLoader loader(".", log);
  std::vector<std::string> errors;
  const auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "LegColl", "trigger": {"size": [40, 20], "offset": [5, -3], "on": false}},
      {"name": "trayKnife", "trigger": {"size": [10, 10], "body": true}}]})");
  ASSERT_TRUE(loader.buildFrom(w, doc, "scene.json", errors)) << (errors.empty() ? "" : errors[0]);
  auto* leg = w.find("LegColl")->get<BoxTrigger>();
  auto* knife = w.find("trayKnife")->get<BoxTrigger>();
  ASSERT_TRUE(leg && knife);
  EXPECT_FALSE(leg->enabled());
  EXPECT_EQ(leg->size, (Vec2{40, 20}));
  EXPECT_EQ(leg->offset, (Vec2{5, -3}));
  // "body" is absent from this object's data, so the area stays a plain target; likewise the
  // knife's area, without "on", starts enabled.
  EXPECT_FALSE(leg->body);
  EXPECT_TRUE(knife->enabled());
  EXPECT_TRUE(knife->body);

  Component::Props props;
  // Both components append to the same list, which keeps repeated "trigger" keys in call order.
  leg->describe(props);
  knife->describe(props);
  EXPECT_EQ(props, (Component::Props{{"trigger", "off"}, {"trigger", "on"}}));

  // The disabled area is out of play until it is switched on.
  recorder(*w.find("LegColl"));
  // Puts the knife on the centre of the leg's area, which its offset places at (5, -3), so only
  // the off flag can prevent a contact.
  w.find("trayKnife")->setLocalPosition({5, -3, 0});
  EXPECT_EQ(stepAndTake(), kNone);
  leg->setEnabled(true);
  // One line instead of two, since the knife has no recorder.
  EXPECT_EQ(stepAndTake(), (Journal{"LegColl#1<-trayKnife"}));
}

}  // namespace
