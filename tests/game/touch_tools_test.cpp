// Dragging tools: the tag gate, the way back to the tray, the knife's cut and the dropper's drops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/screen.h"
#include "game/common/scene_helpers.h"
#include "game/tools/touch_tools.h"
#include "sound_tools_world.h"

namespace {

using eng::Object;
using eng::Vec2;
using eng::Vec3;
using game::StaticVariables;
using game::TouchTools;

constexpr Vec2 kTrayPlace{-150, 40};  // where a test lays a tool in the tray

// A treatment screen with the hint objects and whichever tools a test adds.
struct ToolScreen {
  sta::GameWorld g;
  TouchTools* tools;
  Object* canvas;
  // `scene` adds what the screen holds when it wakes; tests add the rest in play.
  explicit ToolScreen(const std::function<void(ToolScreen&)>& scene = nullptr) {
    g.soundEffects();
    canvas = &g.w.createObject("Canvas");
    canvas->rect().size = {eng::kCanvasWidth, eng::kCanvasHeight};
    for (const char* h : {"ToolHint", "ToolHint2", "AppliedHint", "AppliedHint2", "pointHand", "EmptyBtn",
                          "hintKnife", "circleHint", "hint"})
      g.imageObject(h, canvas, false);
    if (scene) scene(*this);
    tools = &g.w.createObject("GameManager").add<TouchTools>();
    g.w.frame();
  }
  Object& tool(const std::string& name, Vec2 anchoredAt, const char* tag = "Untagged") {
    Object& o = g.imageObject(name, canvas);
    o.setAnchoredPosition(anchoredAt);
    o.setTag(tag);
    return o;
  }
  // A drag event with the pointer at a screen point.
  void dragAt(Object& o, float x, float y) {
    g.pointerAt(x, y);
    tools->Drag(o);
  }
};

TEST(TouchTools, LockedToolIgnoresEveryDragEvent) {
  ToolScreen s;
  Object& cotton = s.tool("trayCotton", kTrayPlace, "NotMove");
  game::imageOn(s.g.w, "ToolHint");
  s.tools->BeginDrag(cotton);
  s.dragAt(cotton, 100, 100);
  s.tools->EndDrag(cotton);
  EXPECT_FALSE(s.tools->imageToMove);
  EXPECT_EQ(cotton.anchoredPosition(), kTrayPlace);
  EXPECT_TRUE(s.g.imageOn("ToolHint"));
  EXPECT_FALSE(s.g.imageOn("pointHand"));
}

TEST(TouchTools, ReleasedToolGoesBackToItsTrayPlaceWithItsHint) {
  ToolScreen s;
  Object& cotton = s.tool("trayCotton", kTrayPlace);  // added in play: its place when first taken
  s.tool("other", {0, 0});  // drawn after the cotton until the cotton is picked up
  game::imageOn(s.g.w, "ToolHint");
  s.tools->BeginDrag(cotton);
  EXPECT_EQ(s.tools->imageToMove.get(), &cotton);
  EXPECT_EQ(cotton.siblingIndex(), static_cast<int>(s.canvas->childCount()) - 1);
  EXPECT_FALSE(s.g.imageOn("ToolHint"));
  EXPECT_TRUE(s.g.imageOn("pointHand"));

  s.dragAt(cotton, 900, 500);  // follows the finger on the canvas plane
  EXPECT_EQ(cotton.position(), (Vec3{260, 140, 0}));
  EXPECT_EQ(s.tools->lastTouchPosition, (Vec2{0, 0}));  // only the knife and the plunger record it

  s.tools->EndDrag(cotton);
  EXPECT_EQ(cotton.anchoredPosition(), kTrayPlace);
  EXPECT_TRUE(s.g.imageOn("ToolHint"));
  EXPECT_FALSE(s.g.imageOn("AppliedHint"));
  EXPECT_EQ(cotton.tag(), "Untagged");
}

// Each tool goes back to the place the scene gave it, taken when the screen woke: not where it lay when
// first taken (the needle's tween has brought it in by then, the clamp came back from a bone), and for
// the needle the end of that tween.
TEST(TouchTools, ReleasedToolsGoBackToThePlacesTheirSceneGaveThem) {
  struct Tool {
    const char* name;
    Vec2 scene;
  };
  const std::vector<Tool> trayTools = {{"trayCotton", {-150, 40}}, {"trayKnife", {-20, 40}},
                                       {"trayCamera", {200, 90}},  {"Tool1clamp", {-100, -300}},
                                       {"bandageMove", {-90, -400}}, {"TopLightOff", {250, 300}}};
  const Vec2 needleComesTo{0, -500};
  ToolScreen s([&](ToolScreen& at) {
    for (const Tool& t : trayTools) at.tool(t.name, t.scene);
    Object& needle = at.tool("needle", {0, -800});
    auto& in = needle.add<eng::TweenPosition>();
    in.setEnabled(false);
    in.to = {needleComesTo.x, needleComesTo.y, 0};
  });
  auto release = [&](Object& o) {
    o.setAnchoredPosition({333, 222});  // moved before its first drag
    s.tools->BeginDrag(o);
    s.dragAt(o, 900, 500);
    s.tools->EndDrag(o);
  };
  for (const Tool& t : trayTools) {
    Object& tool = *s.g.w.find(t.name);
    release(tool);
    EXPECT_EQ(tool.anchoredPosition(), t.scene) << t.name;
  }
  Object& needle = *s.g.w.find("needle");
  release(needle);
  EXPECT_EQ(needle.anchoredPosition(), needleComesTo);
}

TEST(TouchTools, ToolLockedMidDragStaysWhereItsReactionPutIt) {
  ToolScreen s;
  Object& camera = s.tool("trayCamera", kTrayPlace);
  s.tools->BeginDrag(camera);
  s.dragAt(camera, 700, 400);
  camera.setTag("NotMove");  // its reaction took it
  camera.setLocalPosition({5, 6, 0});
  s.dragAt(camera, 100, 100);
  s.tools->EndDrag(camera);
  EXPECT_EQ(camera.localPosition(), (Vec3{5, 6, 0}));
  EXPECT_TRUE(s.g.imageOn("AppliedHint"));
}

TEST(TouchTools, ScissorsInHandVanishOnAFailedReleaseAndTheTrayToolReturns) {
  ToolScreen s;
  Object& tray = s.tool("trayScissor1", {0, 0});
  Object& inHand = s.g.imageObject("scissor1", s.canvas, false);
  Object& later = s.g.imageObject("later", s.canvas);
  s.tools->BeginDrag(tray);  // the first drag of the screen: nothing else is reordered
  EXPECT_EQ(later.siblingIndex(), static_cast<int>(s.canvas->childCount()) - 1);
  EXPECT_EQ(s.tools->imageToMove.get(), &inHand);
  EXPECT_FALSE(game::imageIsOn(tray));
  EXPECT_TRUE(game::imageIsOn(inHand));
  EXPECT_TRUE(s.g.imageOn("AppliedHint"));
  s.tools->EndDrag(tray);
  EXPECT_FALSE(game::imageIsOn(inHand));
  EXPECT_TRUE(game::imageIsOn(tray));
  EXPECT_TRUE(s.g.imageOn("ToolHint"));
  EXPECT_FALSE(s.g.imageOn("AppliedHint"));
}

struct KnifeScreen : ToolScreen {
  Object* knife;
  Object* cut;
  Object* scissor2;
  KnifeScreen() {
    knife = &tool("trayKnife", kTrayPlace);
    cut = &g.imageObject("cut", canvas);
    cut->setLocalScale({0.33f, 0, 1});
    scissor2 = &tool("trayScissor2", {0, 0}, "NotMove");
    Object& hint = *g.w.find("ToolHint");
    auto& tw = hint.add<eng::TweenPosition>();
    tw.setEnabled(false);
    tools->cutHintAt = {30, -200};  // as the scene gives them
    tools->cutHintFrom = {30, -220};
    tools->cutHintTo = {30, -200};
    tools->BeginDrag(*knife);
    // The knife reached the cut line: its reaction locks it and parks it there.
    knife->setTag("NotMove");
    knife->setLocalPosition({10, 200, 0});
    g.sv().knifeBool = true;
    g.pointerAt(640, 700);
    tools->Drag(*knife);  // the first cut event only records where the finger is
  }
};

TEST(TouchTools, OnlyDownwardKnifeMovesCut) {
  KnifeScreen s;
  EXPECT_EQ(s.cut->localScale().y, 0);
  s.dragAt(*s.knife, 640, 710);  // up
  s.dragAt(*s.knife, 600, 710);  // sideways
  EXPECT_EQ(s.cut->localScale().y, 0);
  EXPECT_EQ(s.knife->localPosition(), (Vec3{10, 200, 0}));
  s.dragAt(*s.knife, 600, 709);  // down, however little
  EXPECT_EQ(s.cut->localScale(), (Vec3{0.33f, 0.0062f, 1}));
  EXPECT_EQ(s.knife->localPosition(), (Vec3{10, 196.6f, 0}));
  EXPECT_FALSE(s.g.imageOn("hintKnife"));
  EXPECT_EQ(s.tools->lastTouchPosition, (Vec2{600, 709}));
}

TEST(TouchTools, CutEndsOnTheFirstDragAfterTheIncisionIsComplete) {
  KnifeScreen s;
  float y = 700;
  int moves = 0;
  while (s.cut->localScale().y < 1) {
    s.dragAt(*s.knife, 640, --y);
    ++moves;
    ASSERT_LT(moves, 200);
  }
  EXPECT_EQ(moves, 162);
  EXPECT_NEAR(s.cut->localScale().y, 1.0044f, 1e-6);
  EXPECT_TRUE(s.knife->activeSelf()) << "the move that completes the incision does not finish the cut";

  s.dragAt(*s.knife, 640, y + 50);  // any direction
  EXPECT_FALSE(s.knife->activeSelf());
  EXPECT_NEAR(s.cut->localScale().y, 1.0044f, 1e-6);
  Object& hint = *s.g.w.find("ToolHint");
  EXPECT_TRUE(game::imageIsOn(hint));
  EXPECT_EQ(hint.localPosition(), (Vec3{30, -200, 0}));  // where the scene says: over the scissors
  EXPECT_EQ(hint.get<eng::TweenPosition>()->from, (Vec3{30, -220, 0}));
  EXPECT_EQ(hint.get<eng::TweenPosition>()->to, (Vec3{30, -200, 0}));

  s.g.frames(0.5 - 1.0 / 60);
  EXPECT_EQ(s.scissor2->tag(), "NotMove");
  s.g.w.frame();
  EXPECT_EQ(s.scissor2->tag(), "Untagged");
}

struct DropperScreen : ToolScreen {
  Object* drop;
  Object* stage;
  Object* trayItems;
  Object* needle;
  DropperScreen() {
    stage = &g.w.createObject("BoneStage", canvas);
    for (const char* n : {"dropper", "dropperTray", "dropperbottleOpen", "BoneTreatmentBg"}) g.imageObject(n, stage);
    drop = &g.imageObject("drop", stage, false);
    trayItems = &g.w.createObject("trayItems", canvas);
    needle = &g.imageObject("needle", canvas);
    needle->add<eng::TweenPosition>().setEnabled(false);
    tools->ThirdScreen = eng::Ref(*stage);
    g.sv().dropperCollide = true;  // the dropper is over its target
  }
  void tap() { tools->dropperPointerDown(*g.w.find("dropper")); }
};

TEST(TouchTools, DropperGivesThreeDropsOneAtATime) {
  DropperScreen s;
  for (int n = 1; n <= 3; ++n) {
    s.tap();
    s.tap();  // while the drop falls: nothing
    EXPECT_EQ(s.tools->dropperCount, n);
    EXPECT_TRUE(game::imageIsOn(*s.drop));
    EXPECT_FALSE(s.g.sv().dropperCollide);
    s.g.frames(0.5);
    EXPECT_GT(s.drop->localPosition().y, -20);
    EXPECT_LT(s.drop->localPosition().y, 146);
    EXPECT_TRUE(s.stage->activeSelf());
    s.g.frames(0.55);
    EXPECT_TRUE(s.g.sv().dropperCollide) << n;
    EXPECT_FALSE(game::imageIsOn(*s.drop));
    EXPECT_EQ(s.drop->localPosition(), (Vec3{8, -20, 0}));
    EXPECT_EQ(s.drop->get<eng::TweenPosition>(), nullptr);
    EXPECT_EQ(s.trayItems->activeSelf(), n < 3);
  }
  EXPECT_EQ(game::SoundEffectPlay::takePlayed(s.g.w), (std::vector<std::string>{"dropper", "dropper", "dropper"}));
  EXPECT_FALSE(s.stage->activeSelf());
  EXPECT_FALSE(s.trayItems->activeSelf());
  EXPECT_TRUE(s.needle->get<eng::TweenPosition>()->enabled());
  EXPECT_FALSE(s.g.imageOn("dropper"));
  EXPECT_TRUE(s.g.imageOn("dropperTray"));
  s.tap();  // a fourth tap
  EXPECT_EQ(s.tools->dropperCount, 3);
  EXPECT_FALSE(game::imageIsOn(*s.drop));
}

TEST(TouchTools, DropperWaitsForItsTarget) {
  DropperScreen s;
  s.g.sv().dropperCollide = false;
  s.tap();
  s.g.frames(1.5);
  EXPECT_EQ(s.tools->dropperCount, 0);
  EXPECT_FALSE(game::imageIsOn(*s.drop));
}

}  // namespace
