// The window's drawing, offscreen: pictures placed, mirrored, turned, tinted and cut to their fill, labels,
// placeholders for missing or unreadable pictures, rasterising per drawn size, drafts, the frame digest,
// and every screen of the game drawn with its art.
#ifdef DG_HAVE_WINDOW
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/session.h"
#include "app/window/sdl_draw.h"
#include "app/window/sdl_raster_store.h"
#include "app/window/window.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "support/temp_dir.h"

namespace {

using dg_test::TempDir;

struct Rgb {
  int r, g, b;
};

// A small world on the fixture pictures, drawn at 1280 x 720 (canvas units are pixels, y up, origin centred).
struct DrawFixture : ::testing::Test {
  eng::Log log;
  eng::World w{log};
  TempDir out{"draw"};
  SDL_Surface* shot = nullptr;

  DrawFixture() {
    log.setQuiet(true);
    w.setAssetsDir(std::filesystem::path(DG_TEST_FIXTURES) / "render");
    eng::installUi(w);
  }
  ~DrawFixture() override {
    if (shot) SDL_FreeSurface(shot);
  }

  eng::Image& image(const std::string& name, eng::Vec2 at, eng::Vec2 size, const std::string& sprite) {
    eng::Object& o = w.createObject(name);
    o.rect().size = size;
    o.setLocalPosition({at.x, at.y, 0});
    eng::Image& img = o.add<eng::Image>();
    if (!sprite.empty()) img.setSprite(sprite);
    return img;
  }

  void draw(eng::Screen screen = {}) {
    std::string error;
    const std::string file = (out.path / "frame.png").string();
    ASSERT_TRUE(app::renderToPng(w, screen, file, error, &placeholders)) << error;
    if (shot) SDL_FreeSurface(shot);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }

  // The colour at a canvas point.
  Rgb at(float x, float y) const {
    const int px = static_cast<int>(x + 640), py = static_cast<int>(360 - y);
    const auto* row = static_cast<const Uint8*>(shot->pixels) + py * shot->pitch;
    const Uint32 v = reinterpret_cast<const Uint32*>(row)[px];
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
  }

  std::set<std::string> placeholders;
};

bool isRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool isBlue(Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; }
// The canvas colour where nothing is drawn.
bool isBackground(Rgb c) { return c.r < 60 && c.g < 70 && c.b < 90 && c.b > c.r; }

// halves.svg is red on its left half and blue on its right.
TEST_F(DrawFixture, PicturesArePlacedMirroredTurnedTintedAndFilled) {
  image("plain", {-400, 200}, {200, 100}, "halves");
  image("mirrored", {-400, 50}, {200, 100}, "halves").object().setLocalScale({-1, 1, 1});
  image("turned", {200, 200}, {200, 100}, "halves").object().setLocalEulerAngles({0, 0, 90});
  image("half full", {-400, -100}, {200, 100}, "halves").setFill(0.5f);
  eng::Image& thermo = image("thermometer", {200, -150}, {40, 200}, "");
  thermo.setColor({0, 1, 0, 1});
  thermo.setFill(0.25f);
  image("tinted", {450, 200}, {100, 50}, "halves").setColor({1, 1, 1, 0.5f});
  draw();

  EXPECT_TRUE(isRed(at(-450, 200)));
  EXPECT_TRUE(isBlue(at(-350, 200)));
  EXPECT_TRUE(isBlue(at(-450, 50))) << "mirrored: the right half shows on the left";
  EXPECT_TRUE(isRed(at(-350, 50)));
  // A quarter turn to the left puts the picture's left half at the bottom.
  EXPECT_TRUE(isRed(at(200, 150)));
  EXPECT_TRUE(isBlue(at(200, 250)));
  // A wide image fills from its left edge: half full shows the red half only.
  EXPECT_TRUE(isRed(at(-460, -100)));
  EXPECT_TRUE(isBackground(at(-340, -100)));
  // A tall one fills up from its bottom edge: a quarter full is green in its bottom quarter only.
  const Rgb low = at(200, -240), high = at(200, -100);
  EXPECT_GT(low.g, 200);
  EXPECT_TRUE(isBackground(high));
  // Half transparent: red over the dark canvas is a darker red.
  const Rgb faded = at(425, 200);
  EXPECT_GT(faded.r, 90);
  EXPECT_LT(faded.r, 170);
  EXPECT_TRUE(placeholders.empty());
}

TEST_F(DrawFixture, MissingAndUnreadablePicturesArePlaceholdersWithOneLogLine) {
  image("missing", {-300, 0}, {100, 100}, "no/such");
  image("broken", {0, 0}, {100, 100}, "broken");
  image("star", {300, 0}, {100, 100}, "star");
  draw();
  draw();
  EXPECT_EQ(placeholders, (std::set<std::string>{"broken", "no/such"}));
  EXPECT_EQ(log.count("'broken'"), 1u);
  EXPECT_EQ(log.count("'no/such'"), 1u);
  EXPECT_FALSE(isBackground(at(-300, 0))) << "a placeholder is still drawn";
  const Rgb star = at(300, 0);
  EXPECT_GT(star.r, 200) << "the star's yellow";
  EXPECT_GT(star.g, 150);
}

TEST_F(DrawFixture, LabelsAreDrawnWithAnOutlineThatReadsOverTheirOwnColour) {
  // White letters over a white picture: only the dark outline tells them apart.
  eng::Image& back = image("card", {0, 0}, {600, 200}, "");
  back.setColor({1, 1, 1, 1});
  eng::Text& label = back.object().add<eng::Text>();
  label.setText("Hello doctor");
  label.setColor({1, 1, 1, 1});
  label.setFontSize(80);
  draw();
  int dark = 0;
  for (float x = -300; x < 300; x += 2)
    for (float y = -60; y < 60; y += 2) dark += at(x, y).r < 100 ? 1 : 0;
  EXPECT_GT(dark, 200) << "no outline round the letters";
}

TEST(Drawing, PicturesAreRasterisedPerDrawnSizeAndTheDigestFollowsWhatIsShown) {
  eng::Log log;
  log.setQuiet(true);
  eng::World w{log};
  w.setAssetsDir(std::filesystem::path(DG_TEST_FIXTURES) / "render");
  eng::installUi(w);
  eng::Object& o = w.createObject("star");
  o.rect().size = {100, 100};
  o.add<eng::Image>().setSprite("star");

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    app::Drawer d(r, &log);
    const eng::Screen small{1280, 720}, big{1920, 1080};
    const auto first = d.collect(w, small);
    d.render();
    EXPECT_EQ(d.pictures().rasterisations(), 1u);
    EXPECT_EQ(d.collect(w, small), first) << "nothing changed";
    d.render();
    EXPECT_EQ(d.pictures().rasterisations(), 1u) << "the same size is not rasterised again";

    EXPECT_NE(d.collect(w, big), first) << "a resized window is a new picture";
    d.render();
    EXPECT_EQ(d.pictures().rasterisations(), 2u) << "a bigger window rasterises afresh";

    o.setLocalPosition({1, 0, 0});
    EXPECT_NE(d.collect(w, big), first);
    const auto moved = d.collect(w, big);
    o.get<eng::Image>()->setAlpha(0.5f);
    EXPECT_NE(d.collect(w, big), moved) << "a fade changes the picture";
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// Drafts (the browser's start): a large picture new to the screen is drawn first from a raster of half its
// size and at full size in the next frame, its draft then dropped; a small one comes at full size at once.
TEST_F(DrawFixture, DraftsAreDrawnFirstAndSharpenedInTheNextFrame) {
  image("big", {-300, 0}, {400, 200}, "halves");
  image("small", {300, 0}, {64, 64}, "star");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  auto red = [&](int x) {  // is the canvas point (x, 0) red? (else blue is expected)
    SDL_RenderFlush(r);
    const Uint32 v = static_cast<const Uint32*>(target->pixels)[360 * (target->pitch / 4) + x + 640];
    return ((v >> 16) & 255) > 200 && (v & 255) < 60;
  };
  {
    app::Drawer d(r, &log);
    auto& pictures = d.pictures();
    pictures.setDraftScale(0.5f);
    const eng::Screen screen{1280, 720};
    const auto digest = d.collect(w, screen);
    d.render();
    EXPECT_TRUE(pictures.drewDrafts());
    EXPECT_EQ(pictures.rasterisations(), 2u);
    EXPECT_EQ(pictures.bytes(), (200u * 100u + 64u * 64u) * 4u) << "the large picture is a half-size draft";
    EXPECT_TRUE(red(-450));
    EXPECT_FALSE(red(-150)) << "the draft is stretched over the whole picture";

    EXPECT_EQ(d.collect(w, screen), digest);
    d.render();
    EXPECT_FALSE(pictures.drewDrafts());
    EXPECT_EQ(pictures.rasterisations(), 3u);
    EXPECT_EQ(pictures.size(), 2u) << "the draft is dropped once the sharp picture is kept";
    EXPECT_EQ(pictures.bytes(), (400u * 200u + 64u * 64u) * 4u);
    EXPECT_TRUE(red(-450));
    EXPECT_FALSE(red(-150));

    d.collect(w, screen);
    d.render();
    EXPECT_EQ(pictures.rasterisations(), 3u) << "nothing more to sharpen";
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// Scene data cannot make the window rasterise without bound: a picture drawn 20000 x 20000 is rasterised
// at the canvas's size, a frame rasterises at most kFrameAreas canvases' worth (the rest come in the next
// frames, drawn when they are ready, never as placeholders), and a label of 400 000 letters is cut.
TEST(Drawing, HugePicturesManyPicturesAndEndlessLabelsAreBounded) {
  TempDir assets("draw-huge");
  std::filesystem::create_directories(assets.path / "sprites");
  constexpr int kPictures = 12;
  for (int i = 0; i < kPictures; ++i)
    std::filesystem::copy_file(std::filesystem::path(DG_TEST_FIXTURES) / "render/sprites/star.svg",
                               assets.path / "sprites" / ("s" + std::to_string(i) + ".svg"));
  eng::Log log;
  log.setQuiet(true);
  eng::World w{log};
  w.setAssetsDir(assets.path);
  eng::installUi(w);
  for (int i = 0; i < kPictures; ++i) {
    eng::Object& o = w.createObject("huge" + std::to_string(i));
    o.rect().size = {20000, 20000};
    o.add<eng::Image>().setSprite("s" + std::to_string(i));
  }
  eng::Object& label = w.createObject("label");
  label.rect().size = {600, 200};
  label.add<eng::Text>().setText(std::string(400000, 'a') + " end");

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    app::Drawer d(r, &log);
    const eng::Screen screen{1280, 720};
    auto& pictures = d.pictures();
    const std::size_t canvas = 1280u * 720u * 4u;
    d.collect(w, screen);
    d.render();
    EXPECT_EQ(pictures.rasterisations(), app::PictureCache::kFrameAreas);
    EXPECT_EQ(pictures.bytes(), app::PictureCache::kFrameAreas * canvas);
    EXPECT_TRUE(pictures.drewDrafts()) << "the frame asks to be drawn again";
    EXPECT_TRUE(d.placeholdersDrawn().empty()) << "a picture left for later is no placeholder";
    d.collect(w, screen);
    d.render();
    EXPECT_EQ(pictures.rasterisations(), static_cast<std::uint64_t>(kPictures));
    EXPECT_EQ(pictures.bytes(), kPictures * canvas);
    EXPECT_FALSE(pictures.drewDrafts());
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// Pictures kept on disk come back as they were, and an edited picture is not answered from the store.
TEST(Drawing, RasterStoreKeepsPicturesUntilTheirFileChanges) {
  TempDir dir("raster-store");
  const auto file = dir.path / "dot.svg";
  std::ofstream(file) << "<svg/>";
  app::RasterStore store(dir.path / "store");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int i = 0; i < 6; ++i) static_cast<Uint32*>(s->pixels)[(i / 3) * (s->pitch / 4) + i % 3] = 0xff000000u + i;
  EXPECT_EQ(store.find(file, 3, 2), nullptr);
  store.keep(file, s);
  SDL_Surface* back = store.find(file, 3, 2);
  ASSERT_NE(back, nullptr);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(static_cast<Uint32*>(back->pixels)[(i / 3) * (back->pitch / 4) + i % 3], 0xff000000u + i);
  SDL_FreeSurface(back);
  EXPECT_EQ(store.find(file, 4, 2), nullptr) << "another size is another picture";
  std::ofstream(file) << "<svg width='1'/>";
  EXPECT_EQ(store.find(file, 3, 2), nullptr) << "an edited picture is rasterised again";
  SDL_FreeSurface(s);
}

// Every screen of the build order, a few seconds after it starts, drawn offscreen without a single
// placeholder: every sprite it shows has its art.
TEST(Drawing, EveryScreenIsDrawnWithoutPlaceholders) {
  TempDir data("screens");
  std::vector<std::string> order;
  {
    app::Options probe;
    probe.dataDir = data.path;
    probe.quiet = true;
    app::Session s(probe);
    std::vector<std::string> errors;
    ASSERT_TRUE(s.start(errors));
    order = s.loader().buildOrder();
  }
  for (const std::string& scene : order) {
    app::Options opts;
    opts.dataDir = data.path;
    opts.quiet = true;
    opts.scene = scene;
    app::Session s(opts);
    std::vector<std::string> errors;
    ASSERT_TRUE(s.start(errors)) << scene;
    s.frames(8 * 60);
    std::set<std::string> placeholders;
    std::string error;
    ASSERT_TRUE(app::renderToPng(s.world(), eng::Screen{}, (data.path / (scene + ".png")).string(), error,
                                 &placeholders))
        << error;
    std::string list;
    for (const auto& p : placeholders) list += "\n  " + p;
    EXPECT_TRUE(placeholders.empty()) << scene << " draws placeholders for:" << list;
  }
}

// A frame drawn over the last one only where it changed is the frame drawn whole: a picture moved, one
// turned, one shown, one hidden, a label changed, a particle burst; and a frame that changed nearly
// everywhere asks to be drawn whole.
TEST_F(DrawFixture, AFrameDrawnOnlyWhereItChangedIsTheWholeFrame) {
  image("Back", {0, 0}, {1200, 680}, "halves");
  eng::Image& mover = image("Mover", {-300, 100}, {120, 120}, "star");
  eng::Image& turner = image("Turner", {200, -150}, {160, 90}, "halves");
  eng::Image& shown = image("Shown", {400, 200}, {80, 80}, "star");
  shown.setEnabled(false);
  eng::Image& hidden = image("Hidden", {-400, -200}, {100, 60}, "halves");
  eng::Object& label = w.createObject("Label");
  label.rect().size = {300, 80};
  label.setLocalPosition({0, 250, 0});
  auto& text = label.add<eng::Text>();
  text.setText("Hello");
  text.setColor({1, 1, 0, 1});
  w.frame();

  const auto pixels = [](SDL_Surface* s) {
    return std::string(static_cast<const char*>(s->pixels), static_cast<std::size_t>(s->pitch * s->h));
  };
  SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* keptR = SDL_CreateSoftwareRenderer(kept);
  SDL_Renderer* wholeR = SDL_CreateSoftwareRenderer(whole);
  {
    app::Drawer onKept(keptR, &log), onWhole(wholeR, &log);
    std::vector<SDL_Rect> areas;
    onKept.collect(w, eng::Screen{});
    EXPECT_FALSE(onKept.changedAreas(areas)) << "nothing was drawn before: the first frame is drawn whole";
    onKept.render();
    SDL_RenderPresent(keptR);

    mover.object().setLocalPosition({-250, 60, 0});
    turner.object().setLocalEulerAngles({0, 0, 30});
    shown.setEnabled(true);
    hidden.setEnabled(false);
    text.setText("Hi there");
    w.frame();
    onKept.collect(w, eng::Screen{});
    ASSERT_TRUE(onKept.changedAreas(areas));
    long area = 0;
    for (const SDL_Rect& r : areas) area += static_cast<long>(r.w) * r.h;
    EXPECT_LT(area, 1280L * 720 / 3) << "only the changed places are drawn again";
    onKept.renderAreas(areas);
    SDL_RenderPresent(keptR);
    onWhole.draw(w, eng::Screen{});
    SDL_RenderPresent(wholeR);
    EXPECT_TRUE(pixels(kept) == pixels(whole)) << "the frame drawn in parts differs from the whole frame";

    w.findComponent<eng::Image>()->object().setLocalScale({0.5f, 0.5f, 1});  // the background: everywhere
    w.frame();
    onKept.collect(w, eng::Screen{});
    EXPECT_FALSE(onKept.changedAreas(areas)) << "most of the screen changed: drawn whole";
  }
  SDL_DestroyRenderer(keptR);
  SDL_DestroyRenderer(wholeR);
  SDL_FreeSurface(kept);
  SDL_FreeSurface(whole);
}

}  // namespace
#endif
