// Rectangles, the screen and canvas, images, labels and buttons as scene data, sprites and alpha fades.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "engine/ui/ui.h"

using namespace eng;

namespace {

struct UiFixture : ::testing::Test {
  Log log;
  World w{log};
  std::filesystem::path assets;

  UiFixture() {
    log.setQuiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    assets = std::filesystem::temp_directory_path() /
             ("dg-ui-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "sprites" / "faces");
    std::ofstream(assets / "sprites" / "faces" / "happy.png") << "png";
    std::ofstream(assets / "sprites" / "faces" / "wink.png") << "png";
    std::ofstream(assets / "sprites" / "faces" / "wink.svg") << "<svg/>";
    w.setAssetsDir(assets);
    installUi(w);
  }
  ~UiFixture() override { std::filesystem::remove_all(assets); }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) w.frame(Clock::kFixedStep);
  }
  Image& image(const std::string& name) { return w.createObject(name).add<Image>(); }
};

// ---- rectangles ----

struct AnchorCase {
  const char* what;
  Vec2 parentPivot;
  Vec2 anchorMin, anchorMax, pivot;
  Vec2 anchored;
  Vec2 local;
};

TEST(Rects, AnchoredPositionIsRelativeToTheAnchorInTheParent) {
  // Parent rectangle 400 x 200.
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {10, 20}},
      {"bottom-left anchor", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 20}, {-190, -80}},
      {"top-right anchor, parent pivot bottom-left", {0, 0}, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -5}, {390, 195}},
      {"child pivot does not move a point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {7, 8}, {7, 8}},
      {"point anchor, parent pivot bottom-right", {1, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-200, 100}},
      {"stretched anchors follow the child pivot", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.25f, 0.75f}, {4, -6}, {-96, 44}},
      {"stretched along x only", {0.5f, 0.5f}, {0, 1}, {1, 1}, {1, 0.5f}, {0, 0}, {200, 100}},
  };
  Log log;
  log.setQuiet(true);
  World w(log);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Object& parent = w.createObject("parent");
    parent.rect().size = {400, 200};
    parent.rect().pivot = c.parentPivot;
    Object& child = w.createObject("child", &parent);
    child.rect() = {c.anchorMin, c.anchorMax, c.pivot, {50, 50}};
    child.setAnchoredPosition(c.anchored);
    EXPECT_NEAR(child.localPosition().x, c.local.x, 1e-4);
    EXPECT_NEAR(child.localPosition().y, c.local.y, 1e-4);
    child.setLocalPosition({c.local.x, c.local.y, 3});
    EXPECT_NEAR(child.anchoredPosition().x, c.anchored.x, 1e-4);
    EXPECT_NEAR(child.anchoredPosition().y, c.anchored.y, 1e-4);
  }
  Object& plain = w.createObject("plain");  // a parent without a rectangle: anchored is local
  Object& child = w.createObject("child", &plain);
  child.rect().anchorMin = child.rect().anchorMax = {0, 0};
  child.setAnchoredPosition({5, 6});
  EXPECT_EQ(child.localPosition(), (Vec3{5, 6, 0}));
}

// A screen of another shape resizes the screen-filling root: corner-anchored children stay at their
// corners, stretched ones grow, covering ones grow evenly, centred ones (the design area) stay put.
TEST_F(UiFixture, ScreenFillingRootFollowsTheScreensShape) {
  Object& canvas = w.createObject("Canvas");
  canvas.rect().size = {1280, 720};
  canvas.rect().fit = RectFit::Screen;
  Object& corner = w.createObject("corner", &canvas);
  corner.rect().anchorMin = corner.rect().anchorMax = {0, 1};
  corner.setAnchoredPosition({70, -60});
  Object& wash = w.createObject("wash", &canvas);
  wash.rect().anchorMin = {0, 0};
  wash.rect().anchorMax = {1, 1};
  wash.rect().size = {1280, 720};
  Object& inWash = w.createObject("inWash", &wash);
  inWash.rect().anchorMin = inWash.rect().anchorMax = {1, 0};
  inWash.setAnchoredPosition({-10, 10});
  Object& room = w.createObject("room", &canvas);
  room.rect().size = {1600, 900};
  room.rect().fit = RectFit::Cover;
  Object& middle = w.createObject("middle", &canvas);
  middle.setLocalPosition({100, 50, 0});

  struct Shape {
    Vec2 pixels, visible;
    float roomScale;
  };
  for (const Shape& sh : {Shape{{1024, 768}, {1280, 960}, 1.0667f}, Shape{{2532, 1170}, {1558.15f, 720}, 1.f},
                          Shape{{1280, 1280}, {1280, 1280}, 1.4222f}, Shape{{1280, 720}, {1280, 720}, 1.f}}) {
    SCOPED_TRACE(std::to_string(sh.pixels.x) + "x" + std::to_string(sh.pixels.y));
    uiOf(w)->setScreen({sh.pixels.x, sh.pixels.y});
    EXPECT_NEAR(canvas.rect().size.x, sh.visible.x, 0.01);
    EXPECT_NEAR(canvas.rect().size.y, sh.visible.y, 0.01);
    EXPECT_NEAR(corner.position().x, -sh.visible.x / 2 + 70, 0.01) << "the corner stays at the screen's corner";
    EXPECT_NEAR(corner.position().y, sh.visible.y / 2 - 60, 0.01);
    EXPECT_NEAR(wash.rect().size.x, sh.visible.x, 0.01);
    EXPECT_NEAR(inWash.position().x, sh.visible.x / 2 - 10, 0.01) << "down the tree";
    EXPECT_NEAR(inWash.position().y, -sh.visible.y / 2 + 10, 0.01);
    EXPECT_NEAR(room.localScale().x, sh.roomScale, 0.001);
    EXPECT_EQ(room.localScale().x, room.localScale().y);
    EXPECT_EQ(middle.position(), (Vec3{100, 50, 0})) << "the design area stays centred";
  }
}

// ---- screen, canvas, world ----

struct ScreenCase {
  const char* what;
  Screen screen;
  Vec2 pixel;
  Vec2 canvas;
  bool onCanvas;
};

TEST(Screens, PixelsMapToTheLetterboxedCanvas) {
  const ScreenCase cases[] = {
      {"headless centre", {1280, 720}, {640, 360}, {0, 0}, true},
      {"headless bottom-left", {1280, 720}, {0, 0}, {-640, -360}, true},
      {"headless top-right", {1280, 720}, {1280, 720}, {640, 360}, true},
      {"double size", {2560, 1440}, {2560, 0}, {640, -360}, true},
      {"half size", {640, 360}, {160, 270}, {-320, 180}, true},
      {"wide: canvas starts after the left bar", {1920, 720}, {320, 0}, {-640, -360}, true},
      {"wide: point on the left bar", {1920, 720}, {100, 360}, {-860, 0}, false},
      {"wide: point on the right bar", {1920, 720}, {1700, 360}, {740, 0}, false},
      {"tall: canvas starts above the bottom bar", {1280, 1024}, {0, 152}, {-640, -360}, true},
      {"tall: point on the top bar", {1280, 1024}, {640, 1000}, {0, 488}, false},
      {"wide and small: height decides the scale", {1000, 360}, {500, 0}, {0, -360}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec2 canvas = c.screen.screenToCanvas(c.pixel);
    EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3);
    EXPECT_EQ(c.screen.onCanvas(c.pixel), c.onCanvas);
    const Vec2 back = c.screen.canvasToScreen(canvas);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
    // Depth 10 in front of the main camera is the canvas plane; world units are canvas units.
    const Vec3 world = c.screen.screenToWorld({c.pixel.x, c.pixel.y, 10});
    EXPECT_NEAR(world.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(world.y, c.canvas.y, 1e-3);
    EXPECT_EQ(world.z, 0);
    EXPECT_EQ(c.screen.screenToWorld({c.pixel.x, c.pixel.y, 15}).z, 5);
    const Vec3 px = c.screen.worldToScreen(world);
    EXPECT_NEAR(px.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(px.z, 10, 1e-6);
  }
}

TEST_F(UiFixture, WorldConversionsUseTheScreenTheFrontEndSet) {
  EXPECT_EQ(screenToWorld(w, {0, 0, 10}), (Vec3{-640, -360, 0})) << "headless screen by default";
  uiOf(w)->setScreen({1920, 1080});
  EXPECT_EQ(screenToWorld(w, {960, 1080, 10}), (Vec3{0, 360, 0}));
  EXPECT_EQ(worldToScreen(w, {0, 360, 0}), (Vec3{960, 1080, 10}));
  uiOf(w)->setScreen({0, 0});
  EXPECT_EQ(uiOf(w)->screen().width, 1920) << "a screen without size is refused";

  w.queueInput({InputEvent::Type::PointerMove, 300, 200});
  w.queueInput({InputEvent::Type::PointerMove, 300, 150});
  step();
  EXPECT_EQ(pointerPosition(w), (Vec2{300, 150})) << "a finger moving down lowers y";

  Log other;
  other.setQuiet(true);
  World bare(other);
  EXPECT_EQ(screenToWorld(bare, {640, 360, 10}), (Vec3{0, 0, 0})) << "without the UI: the headless screen";
  EXPECT_EQ(pointerPosition(bare), (Vec2{0, 0}));
}

TEST(Installing, BuiltInsRegisterTheUiOnce) {
  Log log;
  log.setQuiet(true);
  World w(log);
  installBuiltIns(w);
  for (const char* kind : {"Image", "Text", "Button", "PointerEvents"}) EXPECT_NE(w.kind(kind), nullptr) << kind;
  UiSystem* ui = uiOf(w);
  ASSERT_NE(ui, nullptr);
  installUi(w);
  EXPECT_EQ(uiOf(w), ui) << "a second install keeps the first system";
}

// ---- sprites ----

TEST_F(UiFixture, MissingSpriteGivesAPlaceholderAndOneLogLinePerPath) {
  Image& a = image("a");
  Image& b = image("b");
  a.setSprite("xray/leg1");
  b.setSprite("xray/leg1");
  for (int i = 0; i < 3; ++i) a.loadedSprite();
  step(3);
  ASSERT_NE(a.loadedSprite(), nullptr);
  EXPECT_TRUE(a.loadedSprite()->placeholder);
  EXPECT_EQ(a.loadedSprite(), b.loadedSprite()) << "one cache entry per path";
  EXPECT_EQ(log.count("'xray/leg1'"), 1u);

  Image& c = image("c");
  c.setSprite("faces/happy");
  ASSERT_NE(c.loadedSprite(), nullptr);
  EXPECT_FALSE(c.loadedSprite()->placeholder);
  EXPECT_EQ(c.loadedSprite()->file, assets / "sprites" / "faces" / "happy.png");
  EXPECT_EQ(log.count("faces/happy"), 0u) << "a sprite that exists is not reported";
  c.setSprite("faces/wink");
  EXPECT_EQ(c.loadedSprite()->file, assets / "sprites" / "faces" / "wink.svg") << "a vector picture comes first";

  c.setSprite("xray/leg1");
  EXPECT_TRUE(c.loadedSprite()->placeholder) << "a new path is looked up again";
  EXPECT_EQ(log.count("'xray/leg1'"), 1u);

  Image& none = image("none");
  EXPECT_EQ(none.loadedSprite(), nullptr) << "no sprite: a plain coloured rectangle";
  none.setSprite("../outside");
  EXPECT_TRUE(none.loadedSprite()->placeholder) << "resource paths stay inside the sprites folder";
}

TEST_F(UiFixture, SpriteIsLookedUpWhenTheImageIsFirstShown) {
  Object& o = w.createObject("hidden");
  o.setActive(false);
  Image& img = o.add<Image>();
  img.setSprite("faces/sad");
  img.setEnabled(false);
  o.setActive(true);
  EXPECT_EQ(log.count("faces/sad"), 0u) << "an image that is off needs no sprite yet";
  img.setEnabled(true);
  EXPECT_EQ(log.count("faces/sad"), 1u);
}

// ---- alpha, fades, fill ----

TEST_F(UiFixture, ZeroSecondFadeSetsAlphaWithinTheCall) {
  Image& img = image("yellowMedicine");
  for (bool real : {true, false}) {
    img.fadeAlpha(0, 0, real);
    EXPECT_EQ(img.alpha(), 0);
    img.fadeAlpha(0.1f, 0, real);
    EXPECT_FLOAT_EQ(img.alpha(), 0.1f);
    EXPECT_FALSE(img.fading());
  }
  w.setTimeScale(0);
  img.fadeAlpha(0.7f, 0, false);
  EXPECT_FLOAT_EQ(img.alpha(), 0.7f) << "a 0 s fade in game time is immediate even while paused";
}

TEST_F(UiFixture, RealTimeFadeRunsWhilePausedAndGameTimeFadeStandsStill) {
  Image& real = image("real");
  Image& game = image("game");
  real.setAlpha(0);
  game.setAlpha(0);
  w.setTimeScale(0);
  real.fadeAlpha(1, 1, true);
  game.fadeAlpha(1, 1, false);
  step(30);
  EXPECT_NEAR(real.alpha(), 0.5, 1e-3);
  EXPECT_EQ(game.alpha(), 0);
  step(30);
  EXPECT_EQ(real.alpha(), 1) << "ends exactly on its target after 1 s";
  EXPECT_FALSE(real.fading());
  EXPECT_EQ(game.alpha(), 0);
  EXPECT_TRUE(game.fading());

  w.setTimeScale(1);
  step(15);
  EXPECT_NEAR(game.alpha(), 0.25, 1e-3);
  game.fadeAlpha(0, 0.5f, false);  // a new fade starts from where the old one is
  step(15);
  EXPECT_NEAR(game.alpha(), 0.125, 1e-3);
  game.setAlpha(0.9f);
  step(30);
  EXPECT_FLOAT_EQ(game.alpha(), 0.9f) << "setting the alpha stops the fade";
  EXPECT_EQ(uiOf(w)->fadeCount(), 0u);
}

// Destroys an object during the contacts stage, after the fades have stepped (as a trigger reaction does).
struct DestroyAtContacts : System {
  World& w;
  Ref doomed;
  DestroyAtContacts(World& world, Object& o) : w(world), doomed(o) {}
  void run(Phase) override {
    if (Object* o = doomed.get()) w.destroy(*o);
  }
};

TEST_F(UiFixture, DestroyedImageLeavesTheFadeList) {
  Object& a = w.createObject("Cotton");
  a.add<Image>().fadeAlpha(0, 1, true);
  Object& b = w.createObject("oitment");
  b.add<Image>().fadeAlpha(0, 1, false);
  Image& other = image("other");
  other.fadeAlpha(0, 1, true);
  EXPECT_EQ(uiOf(w)->fadeCount(), 3u);
  step();
  w.destroy(a);  // between frames
  DestroyAtContacts contact(w, b);
  w.addSystem(Phase::Contacts, &contact);
  step();
  w.removeSystem(&contact);
  EXPECT_EQ(uiOf(w)->fadeCount(), 1u);
  step(60);
  EXPECT_EQ(other.alpha(), 0);
  EXPECT_EQ(uiOf(w)->fadeCount(), 0u);
}

TEST_F(UiFixture, FillAndAlphaStayWithinZeroAndOne) {
  const std::pair<float, float> cases[] = {
      {-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  Image& img = image("loadingFillimg");
  for (auto [in, out] : cases) {
    img.setFill(in);
    EXPECT_EQ(img.fill(), out) << in;
    img.setAlpha(in);
    EXPECT_EQ(img.alpha(), out) << in;
  }
  img.setAlpha(0);
  img.fadeAlpha(3, 0, true);
  EXPECT_EQ(img.alpha(), 1);
}

// ---- scene data ----

Component::Props describe(const Component& c) {
  Component::Props p;
  c.describe(p);
  return p;
}

TEST_F(UiFixture, PartsReadTheirFieldsFromSceneData) {
  const auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "hintKnife", "image": {"sprite": "hints/knife", "color": [1, 0, 0, 0.5], "fill": 0.25,
                                    "raycast": false, "on": false}},
    {"name": "Weight", "text": {"text": "12 kg", "on": false, "fontSize": 48, "color": [0, 0, 1]}},
    {"name": "NextBtn", "image": {"alpha": 0.75}, "button": {"interactable": false}}
  ]})");
  SceneLoader loader(assets, log);
  std::vector<std::string> errors;
  ASSERT_TRUE(loader.buildFrom(w, doc, "test.json", errors)) << (errors.empty() ? "" : errors[0]);

  Object& hint = *w.find("hintKnife");
  Image& img = *hint.get<Image>();
  EXPECT_TRUE(hint.activeSelf()) << "the image is off, its object stays active";
  EXPECT_FALSE(img.enabled());
  EXPECT_FALSE(img.catchesPointer());
  EXPECT_EQ(img.color(), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(describe(img), (Component::Props{{"image", "off"}, {"sprite", "hints/knife"}, {"alpha", "0.5"},
                                             {"fill", "0.25"}}));

  Text& text = *w.find("Weight")->get<Text>();
  EXPECT_EQ(text.fontSize(), 48);
  EXPECT_EQ(text.color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(describe(text), (Component::Props{{"text", "12 kg"}, {"textOn", "0"}}));
  text.setEnabled(true);
  text.setText("13 kg");
  EXPECT_EQ(describe(text), (Component::Props{{"text", "13 kg"}, {"textOn", "1"}}));

  Object& next = *w.find("NextBtn");
  EXPECT_EQ(describe(*next.get<Button>()), (Component::Props{{"interactable", "0"}}));
  EXPECT_EQ(describe(*next.get<Image>()),
            (Component::Props{{"image", "on"}, {"sprite", "none"}, {"alpha", "0.75"}, {"fill", "1"}}));
}

TEST_F(UiFixture, BadPartFieldsAreReportedWithTheirPath) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"image": {"fill": 1.5}})", "/objects/0/image/fill: expected a number from 0 to 1"},
      {R"({"image": {"alpha": "half"}})", "/objects/0/image/alpha: expected a number"},
      {R"({"image": {"color": [1, 0]}})", "/objects/0/image/color: expected a colour"},
      {R"({"image": {"color": [1, 0, 2]}})", "/objects/0/image/color/2: expected a number from 0 to 1"},
      {R"({"image": {"on": "yes"}})", "/objects/0/image/on: expected true or false"},
      {R"({"image": {"sprite": 3}})", "/objects/0/image/sprite:"},
      {R"({"text": {"fontSize": 0}})", "/objects/0/text/fontSize: expected a font size above 0"},
      {R"({"button": {"onClick": [{"call": "Nobody.Click"}]}})", "/objects/0/button/onClick/0/call:"},
      {R"({"events": {"drag": 1}})", "/objects/0/events/drag:"},
      {R"({"image": {"size": 1}})", "/objects/0/image/size: unknown field"},
  };
  for (auto [parts, message] : cases) {
    SCOPED_TRACE(parts);
    auto obj = nlohmann::json::parse(parts);
    obj["name"] = "thing";
    const nlohmann::json doc = {{"objects", nlohmann::json::array({obj})}};
    Log l;
    l.setQuiet(true);
    World scratch(l);
    installUi(scratch);
    SceneLoader loader(assets, l);
    std::vector<std::string> errors;
    EXPECT_FALSE(loader.buildFrom(scratch, doc, "bad.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("bad.json: ") + message), std::string::npos) << errors[0];
  }
}

}  // namespace
