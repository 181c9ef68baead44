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

TEST(WindowMath, WideImagesFillFromTheLeftAndTallOnesFromTheBottom) {
  EXPECT_EQ(app::fillDirection(400, 40), app::FillDirection::Rightwards) << "a loading bar";
  EXPECT_EQ(app::fillDirection(40, 300), app::FillDirection::Upwards) << "a thermometer";
  EXPECT_EQ(app::fillDirection(50, 50), app::FillDirection::Upwards);
  const std::array<Vec2, 4> bar{Vec2{0, 0}, {400, 0}, {400, 40}, {0, 40}};
  const auto got = app::filledQuad(bar, 0.25f, app::FillDirection::Rightwards);
  const std::array<Vec2, 4> want{Vec2{0, 0}, {100, 0}, {100, 40}, {0, 40}};
  for (std::size_t i = 0; i < 4; ++i) expectNear(got[i], want[i], "corner " + std::to_string(i));
}

// Pictures are rasterised at a few sizes only, never smaller than drawn and never much larger.
TEST(WindowMath, RasterSizesCoverTheDrawnSizeInFewSteps) {
  EXPECT_EQ(app::rasterSize(0), 1);
  EXPECT_EQ(app::rasterSize(-5), 1);
  EXPECT_EQ(app::rasterSize(20.2f), 21);
  EXPECT_EQ(app::rasterSize(64), 64);
  EXPECT_EQ(app::rasterSize(1280), 1280);
  std::set<int> sizes;
  for (float px = 1; px < 3000; px += 0.5f) {
    const int r = app::rasterSize(px);
    ASSERT_GE(r + 1e-3f, px);
    if (px > 32) ASSERT_LE(r, px * 1.07f) << px;
    if (px > 512 && px <= 1024) sizes.insert(r);
  }
  EXPECT_EQ(sizes.size(), 16u) << "sixteen sizes per doubling";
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
      {"MainMenu", 31, "MainMenu-f000031.png"},
      {"GamePlay2", 1234567, "GamePlay2-f1234567.png"},
      {"Game Play/2", 5, "Game_Play_2-f000005.png"},
      {"../up", 1, "___up-f000001.png"},
      {"", 0, "scene-f000000.png"},
  };
  for (const auto& [scene, frame, want] : cases) EXPECT_EQ(app::screenshotName(scene, frame), want);
}

// A picture drawn at another size: the root element gets that size and no kept aspect; its own sizing
// goes (either quote), lookalike attributes and the drawing stay, and one without a view box is left be.
TEST(WindowMath, PicturesAreStretchedByTheirRootElementOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(<svg xmlns="x" width="300" height='400' viewBox="0 0 300 400"><rect width="5"/></svg>)",
       R"(<svg width="30" height="20" preserveAspectRatio="none" xmlns="x" viewBox="0 0 300 400"><rect width="5"/></svg>)"},
      {"<?xml?>\n<svg viewBox=\"0 0 1 1\"\n  preserveAspectRatio = \"xMidYMid\" stroke-width=\"2\" data-height=\"9\">",
       "<?xml?>\n<svg width=\"30\" height=\"20\" preserveAspectRatio=\"none\" viewBox=\"0 0 1 1\"\n  stroke-width=\"2\" "
       "data-height=\"9\">"},
      {R"(<svg width="300" height="400"><rect/></svg>)", R"(<svg width="300" height="400"><rect/></svg>)"},
      {"no picture", "no picture"},
  };
  for (const auto& [svg, want] : cases) EXPECT_EQ(app::svgStretchedTo(svg, 30, 20), want) << svg;
}

// A label is drawn at most kMaxLabelBytes long, cut at a word near the end or at least between letters,
// with an ellipsis.
TEST(WindowMath, LongLabelsAreCutWithAnEllipsis) {
  std::string cut;
  EXPECT_EQ(app::drawnLabel("Grown-ups only", cut), "Grown-ups only");
  const std::string letters(400000, 'a');
  const std::string_view drawn = app::drawnLabel(letters, cut);
  EXPECT_EQ(drawn, std::string(app::kMaxLabelBytes, 'a') + "\xE2\x80\xA6");
  std::string words;
  while (words.size() < 1000) words += "word ";
  EXPECT_TRUE(app::drawnLabel(words, cut).ends_with("word\xE2\x80\xA6"));
  std::string accents;
  while (accents.size() < 1000) accents += "\xC3\xA9";  // é é é ...
  const std::string_view a = app::drawnLabel(accents, cut);
  EXPECT_EQ(a.size() % 2, 1u) << "whole letters, then the three bytes of the ellipsis";
  EXPECT_LE(a.size(), app::kMaxLabelBytes + 3);
}

TEST(WindowMath, PicturesAreRasterisedAtMostAtTheCanvasSize) {
  EXPECT_EQ(app::limitRaster(20000, 20000, 1280, 720).w, 1280);
  EXPECT_EQ(app::limitRaster(20000, 20000, 1280, 720).h, 720);
  EXPECT_EQ(app::limitRaster(300, 20000, 1280, 720).w, 300);
  EXPECT_EQ(app::limitRaster(300, 200, 0, 0).w, 300);
}

}  // namespace
