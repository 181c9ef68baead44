#include "app/window/window_math.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

using app::PixelRect;
using eng::Vec2;

void expectNear(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST(WindowMath, WindowPointsFlipToScreenPixelsWithYUp) {
  struct Case {
    Vec2 point, points, pixels, want;
  };
  const Case cases[] = {
      {{0, 0}, {1280, 720}, {1280, 720}, {0, 720}},          // top-left corner
      {{1280, 720}, {1280, 720}, {1280, 720}, {1280, 0}},    // bottom-right corner
      {{100, 20}, {1280, 720}, {1280, 720}, {100, 700}},     // near the top: high y
      {{320, 180}, {640, 360}, {1280, 720}, {640, 360}},     // a window of half as many points as pixels
      {{0, 360}, {640, 360}, {1280, 720}, {0, 0}},
      {{10, 10}, {0, 0}, {800, 600}, {10, 590}},             // a window without a size yet
  };
  for (const auto& c : cases)
    expectNear(app::windowToScreen(c.point, c.points, c.pixels), c.want,
               "point " + std::to_string(c.point.x) + "," + std::to_string(c.point.y));
}

TEST(WindowMath, FingersFlipToScreenPixels) {
  expectNear(app::touchToScreen({0, 0}, {1000, 800}), {0, 800}, "top-left");
  expectNear(app::touchToScreen({1, 1}, {1000, 800}), {1000, 0}, "bottom-right");
  expectNear(app::touchToScreen({0.25f, 0.75f}, {1000, 800}), {250, 200}, "inside");
}

// What is drawn at a canvas point is what a click on that pixel hits: drawing and input agree on the flip
// and on the letterbox, whatever the window's shape.
TEST(WindowMath, ClickOnADrawnPointLandsOnTheSameCanvasPoint) {
  const Vec2 sizes[] = {{1280, 720}, {1000, 800}, {1920, 720}, {800, 300}, {2560, 1440}};
  const Vec2 points[] = {{0, 0}, {-640, -360}, {640, 360}, {-250, -60}, {300, 200}};
  for (Vec2 size : sizes) {
    const eng::Screen screen{size.x, size.y};
    for (Vec2 c : points) {
      const Vec2 drawn = app::canvasToRender(screen, c);
      const Vec2 clicked = app::windowToScreen(drawn, size, size);
      expectNear(screen.screenToCanvas(clicked), c,
                 "window " + std::to_string(size.x) + "x" + std::to_string(size.y) + ", canvas " +
                     std::to_string(c.x) + "," + std::to_string(c.y));
    }
  }
}

TEST(WindowMath, TheCanvasTopLeftCornerIsDrawnAtTheTopLeftOfItsRectangle) {
  const eng::Screen screen{1000, 800};  // taller than the canvas: bars above and below
  const PixelRect r = app::canvasRenderRect(screen);
  expectNear(app::canvasToRender(screen, {-640, 360}), {0, 118.75f}, "top-left");
  expectNear(app::canvasToRender(screen, {640, -360}), {1000, 681.25f}, "bottom-right");
  EXPECT_EQ(r.y, 119);
  EXPECT_EQ(r.y + r.h, 681);
}

TEST(WindowMath, CanvasRectangleLeavesBarsOnTheLongSide) {
  const std::tuple<float, float, PixelRect> cases[] = {
      {1280, 720, {0, 0, 1280, 720}},    // the canvas's own size: no bars
      {1920, 720, {320, 0, 1280, 720}},  // wider: bars left and right
      {1000, 800, {0, 119, 1000, 562}},  // taller: bars above and below
      {640, 360, {0, 0, 640, 360}},      // smaller, same shape
  };
  for (const auto& [w, h, want] : cases) {
    const PixelRect got = app::canvasRenderRect(eng::Screen{w, h});
    EXPECT_EQ(got, want) << w << "x" << h << " gave " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

TEST(WindowMath, FillShowsTheBottomPartOfTheRectangle) {
  // An upright rectangle 100 wide and 200 high, and the same turned a quarter to the left.
  const std::array<Vec2, 4> upright{Vec2{0, 0}, {100, 0}, {100, 200}, {0, 200}};
  const std::array<Vec2, 4> turned{Vec2{0, 0}, {0, 100}, {-200, 100}, {-200, 0}};
  struct Case {
    const std::array<Vec2, 4>* quad;
    float fill;
    std::array<Vec2, 4> want;
  };
  const Case cases[] = {
      {&upright, 1, upright},
      {&upright, 0.25f, {Vec2{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
      {&upright, 0, {Vec2{0, 0}, {100, 0}, {100, 0}, {0, 0}}},
      {&upright, 1.5f, upright},                                   // clamped
      {&upright, -1, {Vec2{0, 0}, {100, 0}, {100, 0}, {0, 0}}},   // clamped
      {&turned, 0.5f, {Vec2{0, 0}, {0, 100}, {-100, 100}, {-100, 0}}},  // grows from its own bottom edge
  };
  for (const auto& c : cases) {
    const auto got = app::filledQuad(*c.quad, c.fill);
    for (std::size_t i = 0; i < 4; ++i) expectNear(got[i], c.want[i], "fill " + std::to_string(c.fill));
  }
}

TEST(WindowMath, PlaceholderColoursAreStableAndTellSpritesApart) {
  // The hash is FNV-1a, the same on every run and build (not the standard library's hash).
  EXPECT_EQ(app::stableHash(""), 2166136261u);
  EXPECT_EQ(app::stableHash("a"), 0xe40c292cu);
  EXPECT_EQ(app::stableHash("foobar"), 0xbf9cf968u);

  const char* paths[] = {"xray/leg1", "xray/leg2", "tools/thermometer", "tools/injection", "patient/boy",
                         "patient/girl", "ui/back", "ui/next", "wound/cotton", "wound/bandage"};
  std::set<std::tuple<float, float, float>> seen;
  for (const char* p : paths) {
    const eng::Color c = app::placeholderColor(p);
    EXPECT_EQ(c, app::placeholderColor(p)) << p;
    EXPECT_EQ(c.a, 1.f) << p;
    for (float v : {c.r, c.g, c.b}) {
      EXPECT_GE(v, 0.f) << p;
      EXPECT_LE(v, 1.f) << p;
    }
    EXPECT_GE(std::max({c.r, c.g, c.b}), 0.69f) << p << " is too dark to see";
    seen.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(seen.size(), std::size(paths));
  const eng::Color tinted = app::modulate({0.5f, 1, 0.8f, 1}, {1, 0.5f, 0.5f, 0.25f});
  EXPECT_EQ(tinted, (eng::Color{0.5f, 0.5f, 0.4f, 0.25f}));
}

TEST(WindowMath, KeysGiveUpperCaseLettersAndDigitsOnly) {
  const std::pair<std::int32_t, char> cases[] = {
      {'a', 'A'}, {'s', 'S'}, {'z', 'Z'}, {'0', '0'}, {'9', '9'},
      {27, 0} /* escape */, {' ', 0}, {'[', 0}, {'`', 0}, {'{', 0}, {0x4000003A, 0} /* F1 */, {-1, 0},
  };
  for (auto [code, want] : cases) EXPECT_EQ(app::keyLetter(code), want) << "key code " << code;
}

TEST(WindowMath, ScreenshotNamesCarrySceneAndFrameAndStayInTheFolder) {
  const std::tuple<std::string, std::uint64_t, std::string> cases[] = {
      {"MainMenu", 31, "MainMenu-f000031.bmp"},
      {"GamePlay2", 1234567, "GamePlay2-f1234567.bmp"},
      {"Game Play/2", 5, "Game_Play_2-f000005.bmp"},
      {"../up", 1, "___up-f000001.bmp"},
      {"", 0, "scene-f000000.bmp"},
  };
  for (const auto& [scene, frame, want] : cases) EXPECT_EQ(app::screenshotName(scene, frame), want);
}

}  // namespace
