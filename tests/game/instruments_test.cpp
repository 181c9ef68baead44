// The check-up instruments worked in place: the injection's plunger, driven through pointer input, and
// the x-ray tool's button, scan and done button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/particles.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/screen.h"
#include "game/common/scene_helpers.h"
#include "game/tools/touch_tools.h"
#include "sound_tools_world.h"

namespace {

using eng::InputEvent;
using eng::Object;
using eng::Vec2;
using eng::Vec3;
using game::SoundEffectPlay;
using game::TouchTools;

struct CheckupTools {
  sta::GameWorld g;
  Object* canvas;
  TouchTools* tools;
  CheckupTools() {
    g.soundEffects();
    canvas = &g.w.createObject("Canvas");
    canvas->rect().size = {eng::kCanvasWidth, eng::kCanvasHeight};
    tools = &g.w.createObject("GameManager").add<TouchTools>();
  }
  Object& imageWithTag(const std::string& name, const char* tag, bool on = true) {
    Object& o = g.imageObject(name, canvas, on);
    o.setTag(tag);
    return o;
  }
  template <class T>
  T& tween(Object& o, Vec3 from = {}, Vec3 to = {}, float duration = 0.5f) {
    auto& t = o.add<T>();
    t.setEnabled(false);
    t.from = from;
    t.to = to;
    t.duration = duration;
    return t;
  }
  void input(InputEvent::Type type, float x, float y) {
    g.w.queueInput({type, x, y});
    g.w.frame();
  }
};

// ---- Plunger ------------------------------------------------------------------------------------------

// The injection on the arm, its plunger at local y 7 (screen point (640, 367)) with its drag bound to
// injectionFillingDrag, and the lamp that comes next.
struct Plunger : CheckupTools {
  Object* injection;
  Object* plunger;
  Object* lamp;
  Object* hand;
  eng::Particles* stars;
  Plunger() {
    imageWithTag("EmptyBtn", "Untagged");
    imageWithTag("Tick4", "Untagged", false);
    Object& starsObject = g.w.createObject("StarParticles", canvas);
    stars = &starsObject.add<eng::Particles>();
    lamp = &imageWithTag("TopLightOff", "NotMove");
    tween<eng::TweenScale>(*lamp, {1, 1, 1}, {1.1f, 1.1f, 1});
    hand = &imageWithTag("pointHand", "Untagged");
    hand->setLocalEulerAngles({0, 0, 150});
    tween<eng::TweenRotation>(*hand, {0, 0, 150}, {0, 0, 170}).setEnabled(true);
    tween<eng::TweenPosition>(*hand);
    injection = &g.w.createObject("InjectionObj", canvas);
    plunger = &g.imageObject("plunger", injection);
    plunger->rect().size = {40, 200};
    plunger->setLocalPosition({3, 7, 0});
    eng::Binding drag;
    drag.target = g.w.find("GameManager")->ref();
    drag.component = "TouchTools";
    drag.name = "injectionFillingDrag";
    plunger->add<eng::PointerEvents>().drag.push_back(drag);
    g.w.frame();
    g.sv().InjectionFillingReady = true;  // the injection reached the arm
    SoundEffectPlay::takePlayed(g.w);
  }
  void press(float y) { input(InputEvent::Type::PointerDown, 640, y); }
  void moveTo(float y) { input(InputEvent::Type::PointerMove, 640, y); }
  void release(float y) { input(InputEvent::Type::PointerUp, 640, y); }
  float height() const { return plunger->localPosition().y; }
};

TEST(Plunger, FifthUpwardDragFromSevenGivesTheInjection) {
  Plunger s;
  s.press(367);
  float y = 367;
  for (int event = 1; event <= 4; ++event) {
    s.moveTo(y += 30);  // however far the finger goes: one unit
    EXPECT_EQ(s.plunger->localPosition(), (Vec3{3, 7.f + static_cast<float>(event), 0}));
  }
  EXPECT_TRUE(s.g.sv().InjectionFillingReady);
  EXPECT_TRUE(s.injection->activeSelf());
  EXPECT_EQ(s.lamp->tag(), "NotMove");

  s.moveTo(y += 1);
  EXPECT_EQ(s.height(), 12);
  EXPECT_FALSE(s.g.sv().InjectionFillingReady);
  EXPECT_FALSE(s.injection->activeSelf());
  EXPECT_EQ(s.lamp->tag(), "Untagged");
  EXPECT_TRUE(s.lamp->get<eng::TweenScale>()->enabled());
  EXPECT_EQ(s.hand->localEulerAngles(), (Vec3{0, 0, 0}));
  EXPECT_EQ(s.hand->get<eng::TweenRotation>(), nullptr);
  const auto* path = s.hand->get<eng::TweenPosition>();
  EXPECT_TRUE(path->enabled());
  EXPECT_EQ(path->from, (Vec3{261, 333, 0}));
  EXPECT_EQ(path->to, (Vec3{210, -40, 0}));
  EXPECT_FALSE(s.g.imageOn("EmptyBtn"));
  EXPECT_TRUE(s.g.imageOn("Tick4"));
  EXPECT_EQ(s.g.w.find("StarParticles")->anchoredPosition(), (Vec2{156, -30}));
  EXPECT_EQ(s.stars->bursts().size(), 1u);
  EXPECT_EQ(s.tools->lastTouchPosition, (Vec2{640, y}));
}

// Only a move up since the previous event of the same press counts; the first event of a press is
// measured from where the finger went down, never from an earlier drag or from (0, 0).
TEST(Plunger, DownwardAndSidewaysDragsNeverPushIt) {
  Plunger s;
  s.press(367);
  s.moveTo(350);  // the very first drag event, downwards
  s.moveTo(340);
  s.input(InputEvent::Type::PointerMove, 700, 340);
  EXPECT_EQ(s.height(), 7);
  s.moveTo(345);
  EXPECT_EQ(s.height(), 8);
  s.moveTo(360);
  s.release(360);
  EXPECT_EQ(s.height(), 9);

  // A new press above where the last drag ended, moving down: nothing.
  s.press(420);
  s.moveTo(410);
  EXPECT_EQ(s.height(), 9);
  s.moveTo(415);
  EXPECT_EQ(s.height(), 10);
  s.release(415);

  // Before the injection is in place the plunger does not move at all.
  s.g.sv().InjectionFillingReady = false;
  s.press(376);
  s.moveTo(390);
  s.moveTo(420);
  EXPECT_EQ(s.height(), 10);
}

TEST(Plunger, EveryDragPlaysTheInsertSoundWhenNothingPlays) {
  Plunger s;
  s.press(367);
  // Three downward events in one frame, then one per frame: one sound, started at the next frame.
  for (float y : {360.f, 355.f, 350.f}) s.g.w.queueInput({InputEvent::Type::PointerMove, 640, y});
  s.g.w.frame();
  EXPECT_TRUE(SoundEffectPlay::takePlayed(s.g.w).empty());
  float y = 350;
  for (int i = 0; i < 30; ++i) s.moveTo(y -= 0.5f);  // half a second of dragging
  EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{"injectionInsert"}));
  EXPECT_EQ(s.height(), 7);

  // The insert sound lasts 0.6 s; the first drag after it ended plays it again.
  s.g.frames(0.2);
  s.moveTo(y -= 1);
  s.g.w.frame();
  EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{"injectionInsert"}));
}

// ---- X-ray --------------------------------------------------------------------------------------------

struct Xray : CheckupTools {
  Object* button;
  Object* tool;
  Object* xray;
  Object* angle1;
  Object* angle2;
  Object* laser;
  Object* start;
  Xray() {
    button = &imageWithTag("XrayBtn", "Untagged");
    tool = &imageWithTag("XrayTool", "Untagged");
    tween<eng::TweenPosition>(*tool, {0, -800, 0}, {0, 0, 0});
    xray = &g.imageObject("xray", tool);
    xray->setAnchoredPosition({12, 34});
    angle1 = &g.imageObject("XrayAngle1", tool);
    tween<eng::TweenPosition>(*angle1, {0, 0, 0}, {50, 0, 0});
    tween<eng::TweenRotation>(*angle1, {0, 0, 0}, {0, 0, 30});
    angle2 = &g.imageObject("XrayAngle2", tool);
    tween<eng::TweenRotation>(*angle2, {0, 0, 0}, {0, 0, -30});
    laser = &g.imageObject("Laser", tool);
    tween<eng::TweenPosition>(*laser, {0, 100, 0}, {0, -100, 0}, 3);
    start = &g.imageObject("StartBtn", tool);
    g.imageObject("DoneButton", tool, false);
    imageWithTag("Tick3", "Untagged", false);
    imageWithTag("InjectionBtn", "NotMove");
    g.w.frame();
  }
  // The tool in place, the scan started.
  void scan() {
    tools->XrayPointerDown(*button);
    g.frames(1);
    SoundEffectPlay::takePlayed(g.w);
    tools->XrayStartButton(*start);
  }
};

TEST(Xray, ButtonBringsTheToolInOnce) {
  Xray s;
  s.tools->XrayPointerDown(*s.button);
  EXPECT_EQ(s.button->tag(), "NotMove");
  for (eng::TweenBase* t : std::vector<eng::TweenBase*>{
           s.tool->get<eng::TweenPosition>(), s.angle1->get<eng::TweenPosition>(),
           s.angle1->get<eng::TweenRotation>(), s.angle2->get<eng::TweenRotation>()})
    EXPECT_TRUE(t->enabled());
  EXPECT_FALSE(s.laser->get<eng::TweenPosition>()->enabled());
  s.g.frames(1);
  EXPECT_EQ(s.tool->localPosition(), (Vec3{0, 0, 0}));

  // A second press changes nothing.
  s.tool->get<eng::TweenPosition>()->playReverse();
  s.tool->get<eng::TweenPosition>()->setEnabled(false);
  s.xray->get<eng::Image>()->setSprite("other");
  s.tools->XrayPointerDown(*s.button);
  EXPECT_FALSE(s.tool->get<eng::TweenPosition>()->enabled());
  EXPECT_EQ(s.xray->get<eng::Image>()->sprite(), "other");
}

TEST(Xray, ImageOfTheAilment) {
  struct Case {
    int ailment;
    Vec2 placed;
  };
  for (const Case c : {Case{1, {-25, -15}}, Case{2, {12, 34}}}) {  // the leg's place: the scene's xrayLegAt
    Xray s;
    s.tools->xrayLegAt = {-25, -15};
    s.g.sv().SurgeryNumber = c.ailment;
    s.tools->XrayPointerDown(*s.button);
    EXPECT_EQ(s.xray->get<eng::Image>()->sprite(), "Pelu_UI/3- Gameplay_1/xray_" + std::to_string(c.ailment));
    EXPECT_EQ(s.xray->anchoredPosition(), c.placed) << c.ailment;
  }
}

// Whatever the image shows when the scan starts, and so whatever the last blink leaves, the result is
// on screen when the scan ends and stays there.
TEST(Xray, ScanBlinksForThreeSecondsAndLeavesTheImageShown) {
  for (bool shownAtStart : {true, false}) {
    SCOPED_TRACE(shownAtStart);
    Xray s;
    s.scan();
    game::setImage(*s.xray, shownAtStart);
    EXPECT_FALSE(game::imageIsOn(*s.start));
    EXPECT_TRUE(s.laser->get<eng::TweenPosition>()->enabled());

    s.g.frames(0.5 - 1.0 / 60);
    EXPECT_EQ(game::imageIsOn(*s.xray), shownAtStart);
    EXPECT_TRUE(SoundEffectPlay::takePlayed(s.g.w).empty());
    s.g.w.frame();  // 0.5 s: the first blink and the x-ray sound
    EXPECT_EQ(game::imageIsOn(*s.xray), !shownAtStart);
    EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{"xRaySound"}));
    s.g.frames(0.1);
    EXPECT_EQ(game::imageIsOn(*s.xray), shownAtStart);

    s.g.frames(2.4 - 1.0 / 60);
    EXPECT_FALSE(s.g.imageOn("DoneButton"));
    EXPECT_TRUE(s.laser->get<eng::TweenPosition>());
    s.g.w.frame();  // 3 s
    EXPECT_TRUE(game::imageIsOn(*s.xray));
    EXPECT_TRUE(s.g.imageOn("DoneButton"));
    EXPECT_FALSE(game::imageIsOn(*s.laser));
    EXPECT_EQ(s.laser->get<eng::TweenPosition>(), nullptr);
    EXPECT_FALSE(s.tools->isInvoking("XrayAnimation"));
    s.g.frames(1);
    EXPECT_TRUE(game::imageIsOn(*s.xray));
  }
}

TEST(Xray, DoneButtonSendsTheToolAwayAndUnlocksTheInjectionOnce) {
  Xray s;
  s.scan();
  s.g.frames(3.5);
  SoundEffectPlay::takePlayed(s.g.w);
  s.tools->XrayDoneButton();
  for (eng::TweenBase* t : std::vector<eng::TweenBase*>{
           s.tool->get<eng::TweenPosition>(), s.angle1->get<eng::TweenPosition>(),
           s.angle1->get<eng::TweenRotation>(), s.angle2->get<eng::TweenRotation>()}) {
    EXPECT_TRUE(t->enabled());
    EXPECT_FALSE(t->playingForward());
  }
  EXPECT_TRUE(s.g.imageOn("Tick3"));
  EXPECT_EQ(s.g.w.find("InjectionBtn")->tag(), "Untagged");
  s.g.frames(1);
  EXPECT_EQ(s.tool->localPosition(), (Vec3{0, -800, 0}));
  EXPECT_EQ(SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{"buttonSound"}));

  // The injection step has locked its button; pressing done again must not free it.
  s.g.w.find("InjectionBtn")->setTag("NotMove");
  s.tools->XrayDoneButton();
  s.g.w.frame();
  EXPECT_EQ(s.g.w.find("InjectionBtn")->tag(), "NotMove");
  EXPECT_TRUE(SoundEffectPlay::takePlayed(s.g.w).empty());
}

}  // namespace
