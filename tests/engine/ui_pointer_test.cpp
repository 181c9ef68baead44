// Pointer routing: which object a press hits, where presses, drags and clicks go, and handlers that
// change the scene under the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "engine/ui/ui.h"

using namespace eng;

namespace {

// Receives the handler calls and writes "event:object@x,y" (the pointer's screen position) for each.
class Recorder : public Component {
  DG_COMPONENT(Recorder)
 public:
  std::vector<std::string> events;
  std::function<void(Object&)> onDrag;  // what a test's drag handler does besides recording

  void Down(Object& o) { note("down", o); }
  void Begin(Object& o) { note("begin", o); }
  void Drag(Object& o) {
    note("drag", o);
    if (onDrag) onDrag(o);
  }
  void End(Object& o) { note("end", o); }
  void Click(Object& o) { note("click", o); }

 private:
  void note(const char* what, Object& o) {
    const Vec2 p = pointerPosition(world());
    events.push_back(std::string(what) + ":" + o.name() + "@" + describeVec(p));
  }
};

const ComponentInfo& Recorder::typeInfo() {
  static const ComponentInfo info = Declare<Recorder>("Recorder")
                                        .handler("Down", &Recorder::Down)
                                        .handler("Begin", &Recorder::Begin)
                                        .handler("Drag", &Recorder::Drag)
                                        .handler("End", &Recorder::End)
                                        .handler("Click", &Recorder::Click)
                                        .build();
  return info;
}

using Events = std::vector<std::string>;

struct Pointing : ::testing::Test {
  Log log;
  World w{log};
  Object* canvas;
  Recorder* rec;

  Pointing() {
    log.setQuiet(true);
    installUi(w);
    w.registerKind(Recorder::typeInfo());
    canvas = &w.createObject("Canvas");
    canvas->rect().size = {1280, 720};
    rec = &w.createObject("TouchTools").add<Recorder>();
  }

  // An object with an image that catches the pointer, centred at `pos` in canvas units.
  Object& box(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
    Object& o = w.createObject(name, parent ? parent : canvas);
    o.rect().size = size;
    o.setLocalPosition({pos.x, pos.y, 0});
    o.add<Image>();
    return o;
  }
  Binding bind(const char* handler) {
    Binding b;
    b.target = Ref(rec->object());
    b.component = "Recorder";
    b.name = handler;
    return b;
  }
  // Pointer-down and drag bindings, as the screens bind their tools.
  PointerEvents& draggable(Object& o) {
    auto& pe = o.add<PointerEvents>();
    pe.pointerDown = {bind("Down")};
    pe.beginDrag = {bind("Begin")};
    pe.drag = {bind("Drag")};
    pe.endDrag = {bind("End")};
    return pe;
  }
  Button& button(Object& o) {
    auto& b = o.add<Button>();
    b.onClick() = {bind("Click")};
    return b;
  }

  // Pointer input at canvas positions (the headless screen: pixel = canvas + (640, 360)), one frame each.
  void send(InputEvent::Type t, Vec2 canvasPos) {
    w.queueInput({t, canvasPos.x + 640, canvasPos.y + 360});
    w.frame(Clock::kFixedStep);
  }
  void down(Vec2 p) { send(InputEvent::Type::PointerDown, p); }
  void move(Vec2 p) { send(InputEvent::Type::PointerMove, p); }
  void up(Vec2 p) { send(InputEvent::Type::PointerUp, p); }
  void tap(Vec2 p) {
    down(p);
    up(p);
  }
  std::string hitAt(Vec2 canvasPos) const {
    Object* o = uiOf(w)->hitTest({canvasPos.x + 640, canvasPos.y + 360});
    return o ? o->name() : "none";
  }
};

TEST(HitTest, PicksTheTopmostObjectThatCatchesThePointer) {
  struct Case {
    const char* what;
    std::function<void(World&)> change;
    Vec2 at;
    const char* hit;
  };
  auto image = [](World& s, const char* name) { return s.find(name)->get<Image>(); };
  const Case cases[] = {
      {"later sibling over an earlier sibling's child", nullptr, {0, 0}, "front"},
      {"child over its parent", nullptr, {150, 150}, "backChild2"},
      {"parent where no child is", nullptr, {-150, -150}, "back"},
      {"kept-alive object over the scene", nullptr, {50, 50}, "overlay"},
      {"nothing there", nullptr, {300, 0}, "none"},
      {"image off", [&](World& s) { image(s, "front")->setEnabled(false); }, {0, 0}, "backChild"},
      {"image not catching", [&](World& s) { image(s, "front")->setCatchesPointer(false); }, {0, 0}, "backChild"},
      {"inactive object", [](World& s) { s.find("front")->setActive(false); }, {0, 0}, "backChild"},
      {"destroyed object", [](World& s) { s.destroy(*s.find("front")); }, {0, 0}, "backChild"},
      {"inactive parent hides its children", [](World& s) { s.find("back")->setActive(false); }, {150, 150}, "none"},
      {"parent image off, child still hit", [&](World& s) { image(s, "back")->setEnabled(false); }, {150, 150},
       "backChild2"},
      {"parent image off, parent not hit", [&](World& s) { image(s, "back")->setEnabled(false); }, {-150, -150},
       "none"},
      {"raised to last sibling", [](World& s) { s.find("back")->setAsLastSibling(); }, {0, 0}, "backChild"},
      {"edge of the rectangle counts", nullptr, {200, -200}, "back"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log l;
    l.setQuiet(true);
    World scene(l);
    installUi(scene);
    Object& root = scene.createObject("Canvas");
    auto add = [&](const char* name, Vec2 pos, float size, Object& parent) -> Object& {
      Object& o = scene.createObject(name, &parent);
      o.rect().size = {size, size};
      o.setLocalPosition({pos.x, pos.y, 0});
      o.add<Image>();
      return o;
    };
    Object& back = add("back", {0, 0}, 400, root);
    add("backChild", {0, 0}, 60, back);
    add("backChild2", {150, 150}, 40, back);
    add("front", {0, 0}, 200, root);
    Object& overlayRoot = scene.createObject("Overlay");
    add("overlay", {50, 50}, 20, overlayRoot);
    scene.keepAlive(overlayRoot);
    scene.createObject("LaterRoot");  // a scene root created later still draws under kept objects
    if (c.change) c.change(scene);
    Object* hit = uiOf(scene)->hitTest({c.at.x + 640, c.at.y + 360});
    EXPECT_EQ(hit ? hit->name() : "none", c.hit);
  }
}

TEST_F(Pointing, HitTestFollowsRotationScaleAndPivot) {
  Object& bar = box("bar", {100, 0}, {200, 20});
  bar.setLocalEulerAngles({0, 0, 90});  // now stands upright: x 90..110, y -100..100
  EXPECT_EQ(hitAt({100, 80}), "bar");
  EXPECT_EQ(hitAt({180, 0}), "none");

  Object& holder = w.createObject("holder", canvas);
  holder.setLocalPosition({-300, 0, 0});
  holder.setLocalScale({2, 2, 1});
  box("small", {0, 0}, {50, 50}, &holder);  // drawn 100 x 100
  EXPECT_EQ(hitAt({-300 + 45, 45}), "small");
  holder.setLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(hitAt({-300 + 45, 0}), "none");
  EXPECT_EQ(hitAt({-300 + 10, 0}), "small");
  holder.setLocalScale({0, 1, 1});
  EXPECT_EQ(hitAt({-300, 0}), "none") << "a rectangle scaled to nothing";

  Object& corner = box("corner", {0, 200}, {100, 100});
  corner.rect().pivot = {0, 0};  // reaches right and up from its position
  EXPECT_EQ(hitAt({90, 290}), "corner");
  EXPECT_EQ(hitAt({-10, 210}), "none");
}

TEST_F(Pointing, ATouchSizeWidensThePressAreaRoundTheCentreWhateverTheScale) {
  Object& tray = w.createObject("tray", canvas);
  tray.setLocalPosition({-300, 0, 0});
  tray.setLocalScale({0.5f, 0.5f, 1});
  Object& clamp = box("clamp", {0, 0}, {40, 40}, &tray);  // drawn 20 x 20
  clamp.rect().pivot = {0.5f, 0};                        // its centre is 10 above its place
  EXPECT_EQ(hitAt({-300 + 15, 10}), "none");
  clamp.rect().touch = {96, 96};
  EXPECT_EQ(pressSize(clamp), (Vec2{96, 96}));
  EXPECT_EQ(hitAt({-300 + 40, 10 + 40}), "clamp") << "40 units off the centre";
  EXPECT_EQ(hitAt({-300 - 47, 10}), "clamp");
  EXPECT_EQ(hitAt({-300 + 49, 10}), "none");
  EXPECT_EQ(hitAt({-300, 10 - 49}), "none");
  clamp.rect().touch = {10, 10};
  EXPECT_EQ(pressSize(clamp), (Vec2{20, 20})) << "never smaller than the picture";
}

TEST_F(Pointing, AWiderScreenIsCanvasToItsEdgesAndNothingLiesOffIt) {
  box("big", {0, 0}, {4000, 720});
  uiOf(w)->setScreen({1920, 720});  // 320 pixels beside the design area on each side
  EXPECT_EQ(uiOf(w)->hitTest({100, 360}), w.find("big")) << "beside the design area is still the game";
  EXPECT_EQ(uiOf(w)->hitTest({960, 360}), w.find("big"));
  EXPECT_EQ(uiOf(w)->hitTest({-5, 360}), nullptr) << "off the screen";
  EXPECT_EQ(uiOf(w)->hitTest({960, 725}), nullptr);
}

TEST_F(Pointing, DragStartsPastTheThresholdAndStaysWithThePressedObject) {
  Object& tool = box("trayCotton", {-200, 0}, {100, 100});
  draggable(tool);
  box("patient", {200, 0}, {200, 200});

  down({-200, 0});
  EXPECT_EQ(rec->events, (Events{"down:trayCotton@440,360"})) << "pointer-down runs at the press";
  move({-197, 0});
  move({-200, 4});
  EXPECT_EQ(rec->events.size(), 1u) << "moves under 5 pixels are no drag";
  move({-194, 0});  // 6 pixels away: the drag starts with this move
  EXPECT_TRUE(uiOf(w)->pointerState().dragging);
  EXPECT_EQ(uiOf(w)->pointerState().pressed.get(), &tool);
  move({200, 0});   // onto another object
  move({200, 0});   // no movement
  move({250, -50});
  up({250, -50});
  EXPECT_EQ(rec->events, (Events{"down:trayCotton@440,360", "begin:trayCotton@446,360", "drag:trayCotton@446,360",
                                 "drag:trayCotton@840,360", "drag:trayCotton@890,310", "end:trayCotton@890,310"}));
  EXPECT_FALSE(uiOf(w)->pointerState().down);
  EXPECT_EQ(uiOf(w)->pointerState().pressed.get(), nullptr);

  rec->events.clear();
  down({300, 300});  // on nothing
  move({0, 0});
  up({-200, 0});
  EXPECT_TRUE(rec->events.empty()) << "a press that hit nothing drags nothing";
}

// Going to the background (a full-screen ad, the home key) lifts the finger where it is: a drag ends,
// a button is not clicked, and that finger's moves and release after the return do nothing.
TEST_F(Pointing, GoingToTheBackgroundLiftsTheFinger) {
  Object& tool = box("trayCotton", {-200, 0}, {100, 100});
  draggable(tool);
  Object& btn = box("NextButton", {200, 0}, {120, 60});
  button(btn);
  const auto background = [&] { send(InputEvent::Type::Background, {}); };
  const auto foreground = [&] { send(InputEvent::Type::Foreground, {}); };

  down({-200, 0});
  move({-150, 0});
  background();
  EXPECT_EQ(rec->events.back(), "end:trayCotton@490,360") << "end-drag where the finger was";
  EXPECT_FALSE(uiOf(w)->pointerState().down);
  foreground();
  move({0, 0});
  up({0, 0});
  EXPECT_EQ(rec->events, (Events{"down:trayCotton@440,360", "begin:trayCotton@490,360", "drag:trayCotton@490,360",
                                 "end:trayCotton@490,360"}));

  rec->events.clear();
  down({200, 0});
  w.notifyApplicationPause(true);  // as the services do when an ad covers the game
  w.notifyApplicationPause(false);
  up({200, 0});
  EXPECT_TRUE(rec->events.empty()) << "no click from a press the background ended";

  down({-200, 0});  // a fresh press works as ever
  move({-150, 0});
  up({-150, 0});
  EXPECT_EQ(rec->events.size(), 4u);
}

TEST_F(Pointing, DragHandlerMovesAToolToTheFinger) {
  Object& tool = box("trayKnife", {0, 0}, {80, 80});
  draggable(tool);
  rec->onDrag = [&](Object& o) {
    const Vec2 p = pointerPosition(w);
    o.setPosition(screenToWorld(w, {p.x, p.y, 10}));
  };
  down({0, 0});
  move({30, -40});
  move({100, -120});
  EXPECT_EQ(tool.position(), (Vec3{100, -120, 0}));
  up({100, -120});
  EXPECT_EQ(hitAt({100, -120}), "trayKnife");
}

TEST_F(Pointing, ManyEventsInOneFrameGoInOrder) {
  Object& tool = box("needle", {0, 0}, {80, 80});
  draggable(tool);
  const std::pair<InputEvent::Type, float> input[] = {{InputEvent::Type::PointerDown, 0.f},
                                                      {InputEvent::Type::PointerMove, 20.f},
                                                      {InputEvent::Type::PointerMove, 40.f},
                                                      {InputEvent::Type::PointerUp, 40.f}};
  for (auto [t, x] : input) w.queueInput({t, x + 640, 360});
  w.frame();
  EXPECT_EQ(rec->events, (Events{"down:needle@640,360", "begin:needle@660,360", "drag:needle@660,360",
                                 "drag:needle@680,360", "end:needle@680,360"}));

  // A second press without a release (a lost pointer-up) ends the drag of the first.
  rec->events.clear();
  w.queueInput({InputEvent::Type::PointerDown, 640, 360});
  w.queueInput({InputEvent::Type::PointerMove, 660, 360});
  w.queueInput({InputEvent::Type::PointerDown, 1200, 700});
  w.frame();
  EXPECT_EQ(rec->events, (Events{"down:needle@640,360", "begin:needle@660,360", "drag:needle@660,360",
                                 "end:needle@660,360"}));
}

TEST_F(Pointing, EventsBubbleToTheNearestObjectWithBindings) {
  Object& tool = box("InjectionBtn", {0, 0}, {120, 120});
  tool.get<Image>()->setCatchesPointer(false);
  draggable(tool);
  Object& icon = box("icon", {0, 0}, {60, 60}, &tool);
  box("shine", {0, 0}, {30, 30}, &icon);
  auto& own = icon.add<PointerEvents>();  // pointer-down only: the drag still goes up to the tool
  own.pointerDown = {bind("Down")};
  down({0, 0});
  move({20, 0});
  up({20, 0});
  EXPECT_EQ(rec->events, (Events{"down:icon@640,360", "begin:InjectionBtn@660,360", "drag:InjectionBtn@660,360",
                                 "end:InjectionBtn@660,360"}));

  rec->events.clear();
  own.setEnabled(false);  // disabled bindings are passed over
  down({0, 0});
  EXPECT_EQ(rec->events, (Events{"down:InjectionBtn@640,360"}));
  up({0, 0});
}

TEST_F(Pointing, ClickNeedsAReleaseOnThePressedButtonWithoutADrag) {
  struct Case {
    const char* what;
    std::function<void(Button&, Object&)> setUp;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    bool clicks;
  };
  const Case cases[] = {
      {"tap", nullptr, {{0, 0}}, true},
      {"small wobble", nullptr, {{0, 0}, {3, 2}}, true},
      {"press, slide within, no drag bindings", nullptr, {{0, 0}, {30, 0}}, true},
      {"dragged", [](Button&, Object& o) { o.add<PointerEvents>().drag = {Binding{}}; }, {{0, 0}, {30, 0}}, false},
      {"dragged out and back", [](Button&, Object& o) { o.add<PointerEvents>().drag = {Binding{}}; },
       {{0, 0}, {300, 0}, {0, 0}}, false},
      {"released elsewhere", nullptr, {{0, 0}, {300, 0}}, false},
      {"released on a child of the button", nullptr, {{0, 0}, {-45, 0}}, true},
      {"pressed elsewhere, released on it", nullptr, {{300, 0}, {0, 0}}, false},
      {"not interactable", [](Button& b, Object&) { b.setInteractable(false); }, {{0, 0}}, false},
      {"disabled", [](Button& b, Object&) { b.setEnabled(false); }, {{0, 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec->events.clear();
    Object& btn = box("NextButton", {0, 0}, {120, 60});
    box("label", {-45, 0}, {20, 20}, &btn);
    Button& b = button(btn);
    box("elsewhere", {300, 0}, {100, 100});
    if (c.setUp) c.setUp(b, btn);
    down(c.path.front());
    for (std::size_t i = 1; i < c.path.size(); ++i) move(c.path[i]);
    up(c.path.back());
    const Vec2 end = c.path.back();
    const Events want = c.clicks ? Events{"click:NextButton@" + describeVec(Vec2{end.x + 640, end.y + 360})} : Events{};
    EXPECT_EQ(rec->events, want);
    w.destroy(btn);
    w.destroy(*w.find("elsewhere"));
    w.frame();
  }
}

TEST_F(Pointing, ButtonOverAnotherTakesTheClickEvenWhenNotInteractable) {
  Object& lower = box("lower", {0, 0}, {200, 200});
  button(lower);
  Object& upper = box("upper", {0, 0}, {100, 100});
  button(upper).setInteractable(false);
  tap({0, 0});
  EXPECT_TRUE(rec->events.empty());
  upper.get<Button>()->setInteractable(true);
  tap({0, 0});
  tap({90, 90});
  EXPECT_EQ(rec->events, (Events{"click:upper@640,360", "click:lower@730,450"}));
}

TEST_F(Pointing, HandlersMayDestroyOrDeactivateWhatThePointerHolds) {
  Object& tool = box("Cotton", {0, 0}, {100, 100});
  draggable(tool);
  rec->onDrag = [&](Object& o) { w.destroy(o); };
  down({0, 0});
  move({10, 0});
  move({20, 0});
  move({30, 0});
  up({30, 0});
  EXPECT_EQ(rec->events, (Events{"down:Cotton@640,360", "begin:Cotton@650,360", "drag:Cotton@650,360"}));
  EXPECT_EQ(w.find("Cotton"), nullptr);

  // Deactivated by its begin-drag: the rest of that begin-drag's bindings run, then no drag or end-drag
  // reaches it; a new press works as before.
  rec->events.clear();
  rec->onDrag = nullptr;
  Object& lamp = box("TopLightOff", {0, 0}, {100, 100});
  auto& pe = draggable(lamp);
  Binding off;
  off.kind = Binding::Kind::Deactivate;
  off.target = Ref(lamp);
  pe.beginDrag.insert(pe.beginDrag.begin(), off);
  down({0, 0});
  move({10, 0});
  move({20, 0});
  up({20, 0});
  EXPECT_EQ(rec->events, (Events{"down:TopLightOff@640,360", "begin:TopLightOff@650,360"}));
  lamp.setActive(true);
  pe.beginDrag.erase(pe.beginDrag.begin());
  rec->events.clear();
  down({0, 0});
  EXPECT_EQ(rec->events, (Events{"down:TopLightOff@640,360"}));

  // The scene goes away in the middle of a drag.
  move({10, 0});
  for (auto& r : std::vector<std::shared_ptr<Object>>(w.sceneRoots())) w.destroy(*r);
  move({20, 0});
  up({20, 0});
  w.frame();
  EXPECT_EQ(uiOf(w)->pointerState().pressed.get(), nullptr);
}

TEST_F(Pointing, ReparentingDuringAPressKeepsItsDrag) {
  // A pointer-down that moves the tool to another parent and draws it on top; the drag follows the tool.
  Object& tray = w.createObject("tray", canvas);
  Object& hand = w.createObject("hand", canvas);
  Object& tool = box("scissor1", {0, 0}, {100, 100}, &tray);
  draggable(tool);
  box("cover", {0, 0}, {100, 100});
  tool.get<PointerEvents>()->pointerDown.clear();
  EXPECT_EQ(hitAt({0, 0}), "cover");
  tool.setParent(&hand);
  hand.setAsLastSibling();
  EXPECT_EQ(hitAt({0, 0}), "scissor1");
  down({0, 0});
  tool.setParent(&tray);
  tool.setTag("NotMove");
  move({10, 0});
  up({10, 0});
  EXPECT_EQ(rec->events, (Events{"begin:scissor1@650,360", "drag:scissor1@650,360", "end:scissor1@650,360"}));
}

TEST_F(Pointing, SceneDataBindsPressesDragsAndClicks) {
  const auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Tools", "components": [{"type": "Recorder"}]},
    {"name": "trayCamera", "rect": {"size": [100, 100]}, "pos": [-300, 0, 0], "image": {},
     "events": {"pointerDown": [{"call": "Recorder.Down", "object": "Tools"}],
                "beginDrag": [{"call": "Recorder.Begin", "object": "Tools"}],
                "drag": [{"call": "Recorder.Drag", "object": "Tools"}],
                "endDrag": [{"call": "Recorder.End", "object": "Tools"}]}},
    {"name": "PauseBtn", "rect": {"size": [100, 100]}, "pos": [300, 0, 0], "image": {},
     "button": {"onClick": [{"call": "Recorder.Click", "object": "Tools", "arg": "trayCamera"}]}},
    {"name": "Hidden", "rect": {"size": [100, 100]}, "pos": [0, 0, 0], "image": {"on": false},
     "button": {"onClick": [{"call": "Recorder.Click", "object": "Tools"}]}}
  ]})");
  SceneLoader loader(".", log);
  std::vector<std::string> errors;
  ASSERT_TRUE(loader.buildFrom(w, doc, "scene.json", errors)) << (errors.empty() ? "" : errors[0]);
  Recorder& r = *w.find("Tools")->get<Recorder>();
  down({-300, 0});
  move({-280, 0});
  up({-280, 0});
  tap({300, 0});
  tap({0, 0});  // its image is off: the press goes through to nothing
  EXPECT_EQ(r.events, (Events{"down:trayCamera@340,360", "begin:trayCamera@360,360", "drag:trayCamera@360,360",
                              "end:trayCamera@360,360", "click:trayCamera@940,360"}));
}

}  // namespace
