// Tweens: easing curves, tween components stepped by the world, and code-started tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "engine/tween/code_tween.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

using namespace eng;

namespace {

// ---- easing ----

TEST(Easing, CurvesAtTheirEndsAndInBetween) {
  const Ease all[] = {Ease::Linear, Ease::EaseIn,    Ease::EaseOut, Ease::EaseInOut,
                      Ease::BounceIn, Ease::BounceOut, Ease::ExpoOut};
  for (Ease e : all) {
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_EQ(ease(e, 0.f), 0.f);
    EXPECT_EQ(ease(e, 1.f), 1.f);
    EXPECT_EQ(ease(e, -0.5f), 0.f) << "clamped below";
    EXPECT_EQ(ease(e, 1.5f), 1.f) << "clamped above";
    EXPECT_EQ(easeByName(easeName(e)), e);
  }
  struct Point {
    Ease e;
    float t, v;
  };
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::EaseIn, 0.5f, 1.f - std::sqrt(0.5f)},  // sine: 1 - cos(45 degrees)
      {Ease::EaseOut, 0.5f, std::sqrt(0.5f)},
      {Ease::EaseInOut, 0.5f, 0.5f},
      {Ease::EaseInOut, 0.25f, 0.5f * (1.f - std::sqrt(0.5f))},
      {Ease::ExpoOut, 0.25f, 1.f - std::exp2(-2.5f)},
      {Ease::ExpoOut, 0.999f, 1.f - std::exp2(-9.99f)},
      {Ease::BounceOut, 1.f / 2.75f, 1.f},       // first touch of the ground
      {Ease::BounceOut, 1.5f / 2.75f, 0.75f},    // top of the first hop
      {Ease::BounceOut, 2.f / 2.75f, 1.f},       // second touch
      {Ease::BounceIn, 1.f - 1.5f / 2.75f, 0.25f},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(std::string(easeName(p.e)) + " at " + std::to_string(p.t));
    EXPECT_NEAR(ease(p.e, p.t), p.v, 1e-5f);
  }
  EXPECT_FALSE(easeByName("EaseOut")) << "names are case-sensitive";
  EXPECT_FALSE(easeByName("quad"));
}

// ---- tween components ----

struct Tweens : ::testing::Test {
  Log log;
  World w{log};
  Tweens() {
    log.setQuiet(true);
    installBuiltIns(w);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(1.0 / 60);
  }
  // A position tween on a fresh object, moving x from 0 to 10.
  TweenPosition& slider(float duration, TweenBase::Style style = TweenBase::Style::Once, const char* name = "o") {
    Object& o = w.createObject(name);
    auto& t = o.add<TweenPosition>();
    t.from = {0, 0, 0};
    t.to = {10, 0, 0};
    t.duration = duration;
    t.style = style;
    return t;
  }
  static float x(const TweenBase& t) { return t.object().localPosition().x; }
};

TEST_F(Tweens, TweenAddedByCodeHasTheDefaultsAndPlaysFromTheNextStep) {
  Object& o = w.createObject("o");
  o.setLocalPosition({5, 5, 0});
  auto& t = o.add<TweenPosition>();
  EXPECT_EQ(t.duration, 1.f);
  EXPECT_EQ(t.delay, 0.f);
  EXPECT_EQ(t.easing, Ease::Linear);
  EXPECT_EQ(t.style, TweenBase::Style::Once);
  EXPECT_TRUE(t.ignoreTimeScale);
  EXPECT_TRUE(t.playingForward());
  EXPECT_FALSE(t.worldSpace);
  EXPECT_TRUE(t.enabled());
  EXPECT_EQ(t.factor(), 0.f);

  // Set in the same frame as the add; the first step starts it at `from`.
  t.from = {0, 0, 0};
  t.to = {60, 0, 0};
  t.setEnabled(true);
  frames(1);
  EXPECT_EQ(o.localPosition(), (Vec3{0, 0, 0}));
  frames(30);
  EXPECT_NEAR(o.localPosition().x, 30.f, 1e-3f) << "linear, half way after 0.5 s";
  frames(29);
  EXPECT_TRUE(t.enabled());
  frames(1);
  EXPECT_EQ(o.localPosition(), (Vec3{60, 0, 0})) << "arrives exactly 1 s after its first step";
  EXPECT_FALSE(t.enabled());
}

TEST_F(Tweens, PingPongTurnsAtItsEndsAndNeverFinishes) {
  auto& t = slider(0.5f, TweenBase::Style::PingPong);
  int finished = 0;
  t.addOnFinished([&] { ++finished; });
  frames(1);  // starts
  std::vector<float> xs;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    xs.push_back(x(t));
  }
  for (float v : xs) {
    EXPECT_GE(v, 0.f);
    EXPECT_LE(v, 10.f);
  }
  // xs[i] is (i + 1) / 60 s into the play.
  EXPECT_NEAR(xs[29], 10.f, 1e-3f) << "at the far end after 0.5 s";
  EXPECT_NEAR(xs[44], 5.f, 1e-3f);
  EXPECT_LT(xs[45], xs[44]) << "on its way back";
  EXPECT_NEAR(xs[59], 0.f, 1e-3f) << "back at the start after 1 s";
  EXPECT_GT(xs[60], xs[59]) << "and out again";
  EXPECT_NEAR(xs[89], 10.f, 1e-3f);
  EXPECT_TRUE(t.enabled());
  EXPECT_EQ(finished, 0);
}

TEST_F(Tweens, LoopStartsAgainAtItsBeginning) {
  auto& t = slider(1.f, TweenBase::Style::Loop);
  frames(1 + 75);
  EXPECT_NEAR(x(t), 2.5f, 1e-3f) << "a quarter into its second round after 1.25 s";
  EXPECT_TRUE(t.enabled());
  t.playReverse();
  frames(30);
  EXPECT_NEAR(x(t), 7.5f, 1e-3f) << "backward it wraps from its start to its end";
}

TEST_F(Tweens, OnceTweenFinishesOnceAndIsOffWhenItsCallbacksRun) {
  auto& t = slider(0.5f);
  std::vector<std::string> calls;
  t.addOnFinished([&] { calls.push_back(std::string("first ") + (t.enabled() ? "on" : "off")); });
  t.addOnFinished([&] { calls.push_back("second"); });
  frames(1 + 29);
  EXPECT_TRUE(calls.empty());
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first off", "second"}));
  EXPECT_EQ(x(t), 10.f);
  frames(60);
  EXPECT_EQ(calls.size(), 2u) << "no second finish";

  // Enabling it again at its end plays nothing and reports nothing.
  t.object().setLocalPosition({3, 0, 0});
  t.setEnabled(true);
  frames(2);
  EXPECT_FALSE(t.enabled());
  EXPECT_EQ(x(t), 10.f) << "it writes its end value";
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Tweens, PlayBackwardReturnsToTheStartAndResetPlaysAgain) {
  auto& t = slider(0.5f);
  t.delay = 0.1f;
  int finished = 0;
  t.addOnFinished([&] { ++finished; });
  frames(1 + 6 + 30);
  ASSERT_EQ(finished, 1);
  ASSERT_EQ(x(t), 10.f);

  t.playReverse();
  frames(1 + 6);
  EXPECT_EQ(x(t), 10.f) << "the delay applies again on each play";
  frames(15);
  EXPECT_NEAR(x(t), 5.f, 1e-3f);
  frames(15);
  EXPECT_EQ(x(t), 0.f) << "back at the start";
  EXPECT_FALSE(t.enabled());
  EXPECT_EQ(finished, 2) << "the end of a backward play is a finish too";

  t.playForward();
  frames(1 + 6 + 30);
  EXPECT_EQ(x(t), 10.f) << "forward from the start runs again";
  EXPECT_EQ(finished, 3);

  t.playForward();
  frames(40);
  EXPECT_EQ(finished, 3) << "forward at its end: nothing";
  t.resetToBeginning();
  EXPECT_EQ(x(t), 0.f) << "reset writes the start value at once";
  EXPECT_FALSE(t.enabled()) << "and leaves the tween off";
  t.clearOnFinished();
  t.setEnabled(true);
  frames(1 + 6 + 15);
  EXPECT_NEAR(x(t), 5.f, 1e-3f);
  frames(15);
  EXPECT_EQ(x(t), 10.f);
  EXPECT_EQ(finished, 3) << "cleared callbacks are not called";
}

TEST_F(Tweens, TurningMidWayAndSwitchingOffKeepTheFactor) {
  auto& t = slider(1.f);
  frames(1 + 30);
  t.playReverse();
  frames(15);
  EXPECT_NEAR(x(t), 2.5f, 1e-3f) << "turned back from where it stood, no new delay";
  t.setEnabled(false);
  frames(30);
  EXPECT_NEAR(x(t), 2.5f, 1e-3f) << "off: stands still";
  t.from = {100, 0, 0};
  t.to = {200, 0, 0};
  t.playForward();
  frames(1);
  EXPECT_NEAR(x(t), 125.f, 1e-2f) << "on again: goes on from its factor along the new path";
}

TEST_F(Tweens, DelayHoldsTheObjectThenTheTweenArrivesOnTime) {
  // The settings panel: 0.4 s delay, 0.2 s on the way, settled 0.6 s after the press.
  Object& button = w.createObject("SoundButton");
  button.setLocalPosition({0, 50, 0});
  auto& t = button.add<TweenPosition>();
  t.from = {0, 0, 0};
  t.to = {0, -200, 0};
  t.duration = 0.2f;
  t.delay = 0.4f;
  int finished = 0;
  t.addOnFinished([&] { ++finished; });
  frames(1 + 23);
  EXPECT_EQ(button.localPosition(), (Vec3{0, 50, 0})) << "nothing is written during the delay";
  EXPECT_TRUE(t.waiting());
  frames(1);
  EXPECT_NEAR(button.localPosition().y, 0.f, 1e-3f) << "the delay is over: at `from`";
  frames(11);
  EXPECT_EQ(finished, 0);
  frames(1);
  EXPECT_EQ(button.localPosition(), (Vec3{0, -200, 0}));
  EXPECT_EQ(finished, 1);
}

TEST_F(Tweens, RealTimeTweensRunWhileTheGameIsFrozen) {
  struct Case {
    bool ignoreTimeScale;
    bool codeTween;
    bool moves;
  };
  const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, true}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codeTween ? "code tween" : "component") +
                 (c.ignoreTimeScale ? ", real time" : ", game time"));
    w.setTimeScale(1);
    Object& o = w.createObject("o");
    if (c.codeTween) {
      moveTo(o, {10, 0, 0}, 1.f, {.local = true, .ignoreTimeScale = c.ignoreTimeScale, .ease = Ease::Linear});
    } else {
      auto& t = o.add<TweenPosition>();
      t.to = {10, 0, 0};
      t.ignoreTimeScale = c.ignoreTimeScale;
    }
    w.setTimeScale(0);
    frames(31);
    EXPECT_NEAR(o.localPosition().x, c.moves ? 5.f : 0.f, 1e-3f);
    w.setTimeScale(1);
    frames(30);
    EXPECT_NEAR(o.localPosition().x, c.moves ? 10.f : 5.f, 1e-3f);
    w.destroy(o);
  }
}

TEST_F(Tweens, KindsWriteTheirOwnValues) {
  Object& o = w.createObject("o");
  o.add<Image>().setAlpha(1);
  auto& pos = o.add<TweenPosition>();
  pos.to = {10, 20, 0};
  auto& scale = o.add<TweenScale>();
  scale.from = {0, 0, 0};
  auto& rot = o.add<TweenRotation>();
  rot.to = {0, 0, 90};
  auto& alpha = o.add<TweenAlpha>();
  alpha.from = 1;
  alpha.to = 0;
  frames(1 + 30);
  EXPECT_NEAR(o.localPosition().y, 10.f, 1e-3f);
  EXPECT_NEAR(o.localScale().x, 0.5f, 1e-3f);
  EXPECT_NEAR(o.localEulerAngles().z, 45.f, 1e-3f);
  EXPECT_NEAR(o.get<Image>()->alpha(), 0.5f, 1e-3f);

  // A world-space position tween under a moved parent.
  Object& parent = w.createObject("parent");
  parent.setLocalPosition({100, 0, 0});
  Object& child = w.createObject("child", &parent);
  auto& wp = child.add<TweenPosition>();
  wp.worldSpace = true;
  wp.from = {0, 0, 0};
  wp.to = {0, 50, 0};
  wp.duration = 0.5f;
  frames(1 + 30);
  EXPECT_NEAR(child.position().y, 50.f, 1e-3f);
  EXPECT_NEAR(child.localPosition().x, -100.f, 1e-3f);
}

TEST_F(Tweens, DestroyedOrSwitchedOffTweensStopAtOnce) {
  auto& t = slider(1.f);
  Object& o = t.object();
  frames(1 + 30);
  const float at = x(t);
  w.destroy(t);
  EXPECT_EQ(o.get<TweenPosition>(), nullptr);
  w.frame(1.0 / 60);  // destroyed before this frame's step: no more writes
  EXPECT_EQ(o.localPosition().x, at);

  // Several of a kind: the first one is "the position tween"; a callback may destroy both (settings panel).
  auto& a = slider(0.2f, TweenBase::Style::Once, "HomeButton");
  Object& home = a.object();
  auto& b = home.add<TweenPosition>();
  b.to = {0, 10, 0};
  EXPECT_EQ(home.get<TweenPosition>(), &a);
  a.addOnFinished([&] {
    for (TweenPosition* p : home.getAll<TweenPosition>()) w.destroy(*p);
  });
  frames(1 + 12);
  EXPECT_EQ(home.get<TweenPosition>(), nullptr);
  const Vec3 held = home.localPosition();
  frames(10);
  EXPECT_EQ(home.localPosition(), held) << "the second tween stopped with the first one's callback";

  // An inactive object's tween stands still and plays on when it is active again.
  auto& c = slider(1.f, TweenBase::Style::Once, "c");
  frames(1 + 15);
  c.object().setActive(false);
  frames(30);
  EXPECT_NEAR(x(c), 2.5f, 1e-3f);
  c.object().setActive(true);
  frames(1 + 15);
  EXPECT_NEAR(x(c), 5.f, 1e-3f);
  EXPECT_EQ(w.system<TweenSystem>()->playingComponents(), 1u);
}

TEST_F(Tweens, CallbacksMayReplayTheTween) {
  // The head swing: tilt once, then back.
  Object& face = w.createObject("Face");
  auto& t = face.add<TweenRotation>();
  t.from = {0, 0, 2};
  t.to = {0, 0, 8.84f};
  t.duration = 0.5f;
  int ends = 0;
  t.addOnFinished([&] {
    if (++ends == 1) t.playReverse();
  });
  frames(1 + 30);
  EXPECT_EQ(face.localEulerAngles().z, 8.84f);
  EXPECT_TRUE(t.enabled()) << "played backward from its own callback";
  frames(1 + 30);
  EXPECT_EQ(face.localEulerAngles().z, 2.f);
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(t.enabled());
}

// ---- scene data ----

// Counts calls of its handler "Hit" (a target for tween bindings).
class Counter : public Component {
  DG_COMPONENT(Counter)
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

const ComponentInfo& Counter::typeInfo() {
  static const ComponentInfo info = Declare<Counter>("Counter").handler("Hit", &Counter::Hit).build();
  return info;
}

class OneScene : public SceneProvider {
 public:
  std::vector<std::string> order{"Scene"};
  nlohmann::json doc;
  SceneLoader loader;
  std::vector<std::string> errors;
  explicit OneScene(Log& log) : loader(".", log) {}
  const std::vector<std::string>& buildOrder() const override { return order; }
  bool instantiate(World& w, const std::string& name) override {
    return loader.buildFrom(w, doc, name + ".json", errors);
  }
};

TEST_F(Tweens, SceneDataSetsTweensAndTheirBindings) {
  w.registerKind(Counter::typeInfo());
  OneScene scene(log);
  scene.doc = nlohmann::json::parse(R"({"objects": [
      {"name": "needle", "components": [
        {"type": "TweenPosition", "enabled": false, "fields": {"from": [1, 2], "to": [3, 4, 5], "duration": 0.5,
         "delay": 0.25, "style": "pingPong", "easing": "bounceOut", "ignoreTimeScale": false, "worldSpace": true}},
        {"type": "TweenScale", "fields": {"from": [0, 0], "to": 2}}]},
      {"name": "Laser", "components": [
        {"type": "Counter"},
        {"type": "TweenAlpha", "enabled": false, "fields": {"from": 0, "to": 1, "duration": 0.1,
         "onFinished": [{"call": "Counter.Hit"}, {"call": "TweenRotation.PlayReverse", "object": "Bg"}]}}]},
      {"name": "Bg", "components": [
        {"type": "TweenRotation", "enabled": false, "fields": {"from": [0, 0, 0], "to": [0, 0, 90], "duration": 0.1}}]}
    ]})");
  w.setSceneProvider(&scene);
  ASSERT_TRUE(w.loadSceneNow("Scene")) << (scene.errors.empty() ? "" : scene.errors[0]);

  auto* needle = w.find("needle")->get<TweenPosition>();
  ASSERT_TRUE(needle);
  EXPECT_FALSE(needle->enabled());
  EXPECT_EQ(needle->from, (Vec3{1, 2, 0}));
  EXPECT_EQ(needle->to, (Vec3{3, 4, 5}));
  EXPECT_EQ(needle->duration, 0.5f);
  EXPECT_EQ(needle->delay, 0.25f);
  EXPECT_EQ(needle->style, TweenBase::Style::PingPong);
  EXPECT_EQ(needle->easing, Ease::BounceOut);
  EXPECT_FALSE(needle->ignoreTimeScale);
  EXPECT_TRUE(needle->worldSpace);
  auto* scale = w.find("needle")->get<TweenScale>();
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->from, (Vec3{0, 0, 1})) << "a two-number scale keeps z at 1";
  EXPECT_EQ(scale->to, (Vec3{2, 2, 2}));
  EXPECT_TRUE(scale->enabled());

  Component::Props props;
  for (auto& c : w.find("needle")->components()) c->describe(props);
  EXPECT_EQ(props, (Component::Props{{"tweenPos", "off"}, {"tweenScale", "on"}}));

  // The alpha tween's end calls a handler and plays the rotation tween of "Bg" backward.
  Object& bg = *w.find("Bg");
  auto* turn = bg.get<TweenRotation>();
  turn->playForward();
  frames(1 + 6);
  ASSERT_EQ(bg.localEulerAngles().z, 90.f);
  ASSERT_FALSE(turn->enabled());
  ASSERT_TRUE(w.find("Laser")->getByKind("TweenAlpha")->callMethod("PlayForward"));
  frames(1 + 6);
  EXPECT_EQ(w.find("Laser")->get<Counter>()->hits, 1);
  EXPECT_TRUE(turn->enabled());
  EXPECT_FALSE(turn->playingForward());
  frames(6);
  EXPECT_EQ(bg.localEulerAngles().z, 0.f);
  EXPECT_FALSE(turn->enabled());
  EXPECT_EQ(w.find("Laser")->get<Counter>()->hits, 1);
}

TEST_F(Tweens, BadSceneDataIsReported) {
  const char* bad[] = {
      R"({"type": "TweenPosition", "fields": {"style": "bounce"}})",
      R"({"type": "TweenPosition", "fields": {"easing": "EaseOut"}})",
      R"({"type": "TweenPosition", "fields": {"duration": -1}})",
      R"({"type": "TweenScale", "fields": {"delay": "soon"}})",
      R"({"type": "TweenAlpha", "fields": {"from": [1, 2]}})",
      R"({"type": "TweenRotation", "fields": {"worldSpace": true}})",
  };
  for (const char* c : bad) {
    SCOPED_TRACE(c);
    Log quiet;
    quiet.setQuiet(true);
    World scratch(quiet);
    installBuiltIns(scratch);
    SceneLoader loader(".", quiet);
    std::vector<std::string> errors;
    auto doc = nlohmann::json::parse(std::string(R"({"objects": [{"name": "o", "components": [)") + c + "]}]}");
    EXPECT_FALSE(loader.buildFrom(scratch, doc, "bad.json", errors));
    EXPECT_FALSE(errors.empty());
  }
}

// ---- code tweens ----

TEST_F(Tweens, MoveToEasesOutAndEndsExactlyOnTarget) {
  Object& o = w.createObject("cotton");
  o.setLocalPosition({0, 0, 0});
  const Vec3 target{-252.3f, -439.7f, 0};
  moveTo(o, target, 1.f, {.local = true});
  frames(1 + 15);
  EXPECT_GT(o.localPosition().x / target.x, 0.5f) << "exponential ease-out: past half way at a quarter";
  EXPECT_NEAR(o.localPosition().x / target.x, 1.f - std::exp2(-2.5f), 1e-3f);
  frames(44);
  EXPECT_NE(o.localPosition(), target);
  frames(1);
  EXPECT_EQ(o.localPosition(), target) << "exactly on target after 1 s";
  EXPECT_FALSE(hasCodeTween(o));
  frames(5);
  EXPECT_EQ(o.localPosition(), target);
}

TEST_F(Tweens, CodeTweenDelayAndReplacement) {
  Object& o = w.createObject("machine");
  moveTo(o, {100, 0, 0}, 1.f, {.delay = 0.5f, .local = true});
  frames(1 + 15);
  o.setLocalPosition({50, 0, 0});  // moved during the delay: the tween starts from here
  frames(15);
  EXPECT_NEAR(o.localPosition().x, 50.f, 1e-3f);
  frames(60);
  EXPECT_EQ(o.localPosition().x, 100.f);

  // A new move of the same object replaces the one that runs; a scale runs beside it.
  moveTo(o, {-100, 0, 0}, 1.f, {.local = true});
  scaleTo(o, {2, 2, 1}, 0.5f, {.ease = Ease::Linear});
  frames(1 + 10);
  moveTo(o, {0, 300, 0}, 0.5f, {.local = true, .ease = Ease::Linear});
  EXPECT_EQ(w.system<TweenSystem>()->codeTweenCount(), 2u);
  const float xNow = o.localPosition().x;
  frames(1 + 15);
  EXPECT_NEAR(o.localPosition().x, xNow / 2, 1e-2f) << "from where the replaced one left it";
  EXPECT_NEAR(o.localPosition().y, 150.f, 1e-2f);
  frames(15);
  EXPECT_EQ(o.localPosition(), (Vec3{0, 300, 0}));
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 1}));
  EXPECT_FALSE(hasCodeTween(o));
}

TEST_F(Tweens, RotateToTurnsTheWorldAngleUnderARotatedParent) {
  Object& arm = w.createObject("arm");
  arm.setLocalEulerAngles({0, 0, 30});
  Object& tool = w.createObject("InjectionObj", &arm);
  rotateTo(tool, 320.f, 1.f);
  frames(1 + 30);
  const float mid = normalizeAngle(tool.worldRotationZ());
  EXPECT_GT(mid, 30.f) << "from 30 up to 320, the way the numbers run";
  EXPECT_LT(mid, 320.f);
  frames(30);
  EXPECT_EQ(normalizeAngle(tool.worldRotationZ()), 320.f);
  EXPECT_EQ(tool.localEulerAngles().z, 290.f);

  // Back to 0 from 323 (a bone straightened by the clamp): it counts down, and ends on 0.
  tool.setLocalEulerAngles({0, 0, 293});
  rotateTo(tool, 0.f, 1.f, {.delay = 0.5f});
  frames(1 + 30 + 30);
  const float down = normalizeAngle(tool.worldRotationZ());
  EXPECT_LT(down, 323.f);
  EXPECT_GT(down, 0.f);
  frames(30);
  EXPECT_EQ(normalizeAngle(tool.worldRotationZ()), 0.f);

  // Local rotation on its own.
  rotateTo(tool, 45.f, 0.5f, {.local = true});
  frames(1 + 30);
  EXPECT_EQ(tool.localEulerAngles().z, 45.f);
}

TEST_F(Tweens, TweenOfADestroyedObjectEndsSilently) {
  Object& cotton = w.createObject("Cotton");
  moveTo(cotton, {100, 0, 0}, 1.f);
  auto& t = slider(1.f, TweenBase::Style::PingPong, "hint");
  int finished = 0;
  t.addOnFinished([&] { ++finished; });
  frames(1 + 20);
  w.destroy(cotton);
  w.destroy(t.object());
  frames(5);
  EXPECT_EQ(w.system<TweenSystem>()->codeTweenCount(), 0u);
  EXPECT_EQ(w.system<TweenSystem>()->playingComponents(), 0u);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
