// The wound screen's layout on the real scene file, for every patient and ailment, played through the
// pointer: the picture shown is the patient's own leg or hand; every place the code puts a tool lands on
// the drawn limb (its sprite rasterised at the size it is shown, where the build has the SVG loader, else
// its rectangle); every press area is at least 96 x 96 and apart from the others; a press 40 units off a
// tool's centre takes it; a tool laid near the limb's edges arrives; the needle cannot be reached before
// the bone view closes at any screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#if DG_TEST_RASTER
#include <SDL.h>
#include <SDL_image.h>
#endif

#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"
#include "tests/e2e/screen_fixture.h"

namespace {

using dg_test::Choice;
using dg_test::kNear;
using eng::Object;
using eng::Vec2;

constexpr float kLeastTouch = 96;

// Whether a sprite is drawn (alpha over a half) at a point of its picture, the picture rasterised at the
// size it is shown at; without the loader, every point of the picture's rectangle counts.
class Pictures {
 public:
  bool drawnAt(const Object& o, Vec2 world) {
    const eng::LocalRect r = eng::localRect(o);
    const eng::Vec3 local = o.worldToLocal({world.x, world.y, 0});
    const float u = (local.x - r.min.x) / (r.max.x - r.min.x), v = (r.max.y - local.y) / (r.max.y - r.min.y);
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return false;
#if DG_TEST_RASTER
    const eng::Vec3 s = o.lossyScale();
    const int w = std::max(1, static_cast<int>(std::lround((r.max.x - r.min.x) * std::fabs(s.x))));
    const int h = std::max(1, static_cast<int>(std::lround((r.max.y - r.min.y) * std::fabs(s.y))));
    const std::vector<unsigned char>& a = alpha(game::imageOf(const_cast<Object&>(o))->sprite(), w, h);
    if (a.empty()) return true;
    return a[static_cast<std::size_t>(static_cast<int>(v * h) * w + static_cast<int>(u * w))] > 128;
#else
    return true;
#endif
  }

 private:
#if DG_TEST_RASTER
  const std::vector<unsigned char>& alpha(const std::string& sprite, int w, int h) {
    auto& a = cache_[sprite + "@" + std::to_string(w) + "x" + std::to_string(h)];
    if (!a.empty()) return a;
    std::ifstream in(std::string(DG_TEST_ASSETS) + "/sprites/" + sprite + ".svg", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* img = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!img) return a;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    a.resize(static_cast<std::size_t>(w) * h);
    const auto* px = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y) * w + x] = px[y * rgba->pitch + x * 4 + 3];
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
    return a;
  }
  std::map<std::string, std::vector<unsigned char>> cache_;
#endif
};

// A point of an object's own rectangle: (0, 0) its bottom-left corner, (1, 1) its top-right, in world units.
Vec2 pointOf(const Object& o, float u, float v) {
  const eng::LocalRect r = eng::localRect(o);
  return o.localToWorld({r.min.x + u * (r.max.x - r.min.x), r.min.y + v * (r.max.y - r.min.y), 0}).xy();
}

class Layout : public dg_test::ScreenTest {
 protected:
  void start(Choice c, Vec2 screen = {1280, 720}) {
    choice_ = c;
    screen_ = screen;
    startScene("GamePlay2", c.patient, c.ailment);
  }
  Choice choice_{1, 1};
  const char* limbKind() const { return choice_.ailment == 1 ? "leg" : "hand"; }
  // The limb picture shown, of the six the scene holds under `holder`: exactly one, the patient's own.
  Object& shownLimb(const std::string& holder, const std::string& folder) {
    Object& h = need(holder);
    Object* shown = nullptr;
    for (const auto& c : h.children())
      if (c->activeInHierarchy()) {
        EXPECT_EQ(shown, nullptr) << "two limbs shown under " << holder;
        shown = c.get();
      }
    if (!shown) throw std::runtime_error("no limb shown under " + holder);
    EXPECT_EQ(game::imageOf(*shown)->sprite(), "Pelu_UI/4-GamePlay_2/" + folder + "/" + limbKind() + "_" +
                                                    std::to_string(choice_.patient));
    return *shown;
  }
  Object& limb() { return shownLimb("Limb", "limb"); }
  Object& xray() { return shownLimb("XrayLook", "xray"); }

  // Points on the drawn picture 14 units in from its left and right edges, at a height of the picture
  // (0 its bottom, 1 its top).
  std::array<Vec2, 2> nearEdges(const Object& picture, float v) {
    const Vec2 a = pointOf(picture, 0, v), b = pointOf(picture, 1, v);
    float left = b.x, right = a.x;
    for (float x = a.x; x <= b.x; x += 1)
      if (pics_.drawnAt(picture, {x, a.y})) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    EXPECT_LT(left + 28, right) << "the picture is not drawn across at height " << v;
    return {Vec2{left + 14, a.y}, Vec2{right - 14, a.y}};
  }

  // Everything a finger can press now: buttons and usable tools whose press area is the topmost thing at
  // its centre (the knife is pressed to cut while it lies on the cut line).
  std::vector<Object*> pressable() {
    std::vector<Object*> out;
    eng::UiSystem* ui = eng::uiOf(session().world());
    session().world().forEachObject([&](Object& o) {
      if (!o.activeInHierarchy() || !o.hasRect()) return;
      const auto* img = o.get<eng::Image>();
      if (!img || !img->enabled() || !img->catchesPointer()) return;
      const bool tool = o.get<eng::PointerEvents>() != nullptr;
      if (!tool && !o.get<eng::Button>()) return;
      if (tool && o.compareTag(game::kNotMove) && !(o.name() == "trayKnife" && sv().knifeBool)) return;
      if (ui->hitTest(session().canvasToScreen(app::centreOf(o))) != &o) return;
      out.push_back(&o);
    });
    return out;
  }
  // Every press area is big, on the design area, off the banner's place and apart from the others.
  void expectPressAreasSound(const std::string& when) {
    SCOPED_TRACE(when);
    const auto all = pressable();
    EXPECT_FALSE(all.empty());
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Object& a = *all[i];
      const Vec2 ca = app::centreOf(a), sa = eng::pressSize(a);
      EXPECT_GE(sa.x, kLeastTouch) << a.name();
      EXPECT_GE(sa.y, kLeastTouch) << a.name();
      EXPECT_TRUE(std::fabs(ca.x) <= 640 && std::fabs(ca.y) <= 360) << a.name() << " off the design area";
      EXPECT_FALSE(std::fabs(ca.x) < 170 && ca.y > 300) << a.name() << " under the banner";
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        const Vec2 cb = app::centreOf(*all[j]), sb = eng::pressSize(*all[j]);
        EXPECT_FALSE(std::fabs(ca.x - cb.x) < (sa.x + sb.x) / 2 && std::fabs(ca.y - cb.y) < (sa.y + sb.y) / 2)
            << a.name() << " and " << all[j]->name() << " take the same presses";
      }
    }
  }

  // Takes the tool with a press `off` its centre and glides it to `to`, letting go once `done` holds.
  bool layOffCentre(const std::string& tool, Vec2 off, Vec2 to, const std::function<bool()>& done) {
    const Vec2 c = at(tool);
    pressAt({c.x + off.x, c.y + off.y});
    const bool ok = glide(to, 14, done);
    release();
    return ok;
  }

  Pictures pics_;
};

class Gameplay2Layout : public Layout, public ::testing::WithParamInterface<Choice> {};

// After every step, the tool the code parks lies on the drawn limb at the part it treats, and the press
// areas are sound.
TEST_P(Gameplay2Layout, EveryPlaceTheCodePutsAToolLiesOnTheDrawnLimb) {
  ASSERT_NO_FATAL_FAILURE(start(GetParam()));
  frame();
  Object& shown = limb();
  expectPressAreasSound("at the start");
  EXPECT_LT(app::centreOf(need("trayCotton")).y, pointOf(shown, 0.5f, 0).y);  // the tray lies under the limb
  // The arrow hangs above the tool it points at and never covers it.
  EXPECT_GT(pointOf(need("ToolHint"), 0.5f, 0).y, pointOf(need("trayCotton"), 0.5f, 1).y);

  // Ointment: rubbed across the graze.
  playThrough("ointment");
  ASSERT_TRUE(sv().oitmentBool);
  playThrough("wait free trayKnife or flag knifeBool");
  expectPressAreasSound("the knife next");
  EXPECT_GT(pointOf(need("ToolHint"), 0.5f, 0).y, pointOf(need("trayKnife"), 0.5f, 1).y);

  // Knife: parked with its blade tip on the limb; the cut grows under the blade.
  press("trayKnife");
  ASSERT_TRUE(glide(at("knifeCollider"), 12, [&] { return sv().knifeBool; }));
  glideBy(3, 0);
  Object& knife = need("trayKnife");
  Object& cut = need("cut");
  const Vec2 tip = pointOf(knife, 0.5f, 0);
  EXPECT_TRUE(pics_.drawnAt(shown, tip)) << "the knife is parked off the limb";
  EXPECT_NEAR(tip.x, cut.position().x, 1);
  EXPECT_NEAR(tip.y, cut.position().y, 1);
  expectPressAreasSound("the knife on the cut line");
  const app::PlayStep& cutting = step("knife");
  for (int i = 0; i < cutting.strokes && active("trayKnife"); ++i) {
    glideBy(cutting.by.x, cutting.by.y);
    if (i % 40 == 39 && active("trayKnife")) {
      EXPECT_NEAR(pointOf(knife, 0.5f, 0).y, pointOf(cut, 0.5f, 0).y, 1) << "after " << i + 1 << " moves";
      EXPECT_TRUE(pics_.drawnAt(shown, pointOf(cut, 0.5f, 0)));
    }
  }
  release();
  ASSERT_FALSE(active("trayKnife"));
  skipThrough("knife");

  // Scissors: both blade tips on the cut's edges, before and after the cut opens.
  playThrough("wait free trayScissor2");
  expectPressAreasSound("the scissors next");
  playThrough("scissor1");
  playThrough("wait free trayCamera");
  const Vec2 leftTip = pointOf(need("scissor2"), 1, 0.5f), rightTip = pointOf(need("scissor1"), 0, 0.5f);
  const Vec2 cutLeft = pointOf(cut, 0, 0.5f), cutRight = pointOf(cut, 1, 0.5f);
  EXPECT_NEAR(leftTip.x, cutLeft.x, 4);
  EXPECT_NEAR(rightTip.x, cutRight.x, 4);
  EXPECT_NEAR(leftTip.y, rightTip.y, 3);
  EXPECT_TRUE(leftTip.y < pointOf(cut, 0.5f, 1).y && leftTip.y > pointOf(cut, 0.5f, 0).y);
  EXPECT_TRUE(pics_.drawnAt(shown, leftTip) && pics_.drawnAt(shown, rightTip));
  expectPressAreasSound("the camera next");

  // Camera: laid on the limb beside the opened cut.
  playThrough("drag trayCamera cameraCollider");
  Object& camera = need("trayCamera");
  for (const auto& [u, v] : {std::pair{0.5f, 0.5f}, {0.1f, 0.2f}, {0.9f, 0.2f}, {0.1f, 0.8f}, {0.9f, 0.8f}})
    EXPECT_TRUE(pics_.drawnAt(shown, pointOf(camera, u, v))) << "camera corner " << u << "," << v;
  EXPECT_GT(pointOf(camera, 0, 0.5f).x, cutRight.x);

  // Bone view: the patient's own limb in x-ray, over the whole screen; the clamp's jaws on each piece;
  // set pieces stand along the limb.
  playThrough("camera");  // the bone view
  Object& film = xray();
  const char* shownSet = choice_.ailment == 1 ? "boneLeg" : "boneHand";
  EXPECT_TRUE(active(shownSet));
  for (int i = 1; i <= 3; ++i) {
    const std::string bone = "bone" + std::to_string(i);
    playThrough("wait free Tool1clamp and image circleHint3");
    EXPECT_TRUE(pics_.drawnAt(film, at("circleHint3"))) << "the hint for " << bone << " is off the limb";
    expectPressAreasSound("the clamp for " + bone);
    playThrough(bone);
    Object& clamp = need("Tool1clamp");
    Object& piece = need(bone);
    // The jaws are 80 of the bone view's units above the clamp's hinge (its pivot).
    const Vec2 jaws = clamp.localToWorld({0, 80, 0}).xy();
    EXPECT_TRUE(pics_.drawnAt(piece, jaws)) << "the clamp misses " << bone;
    waitSeconds(1.6);
    EXPECT_TRUE(pics_.drawnAt(piece, clamp.localToWorld({0, 80, 0}).xy())) << bone << " turned out of the jaws";
    EXPECT_NEAR(piece.worldRotationZ(), 0, 0.05f);
    const Vec2 bottom = pointOf(piece, 0.5f, 0), top = pointOf(piece, 0.5f, 1);
    EXPECT_NEAR(bottom.x, top.x, 0.5f) << bone << " does not stand along the limb";
    EXPECT_GT(top.y - bottom.y, pointOf(piece, 1, 0.5f).x - pointOf(piece, 0, 0.5f).x) << bone << " lies across";
    EXPECT_TRUE(pics_.drawnAt(film, at(bone)));
  }
  if (choice_.ailment == 1) {  // the leg's pieces are one bone: they stand in one line
    EXPECT_NEAR(at("bone1").x, at("bone2").x, 1);
    EXPECT_NEAR(at("bone2").x, at("bone3").x, 1);
  } else {  // the hand's first two are one finger's, the third lies beside them
    EXPECT_NEAR(at("bone1").x, at("bone2").x, 1);
    EXPECT_NEAR(at("bone2").y, at("bone3").y, 1);
  }

  // Dropper: its tip over the limb, and the drop lands on it.
  playThrough("wait free dropperTray");
  expectPressAreasSound("the dropper next");
  playThrough("dropper");
  Object& dropper = need("dropper");
  EXPECT_TRUE(pics_.drawnAt(film, pointOf(dropper, 0.5f, 0)));
  EXPECT_TRUE(pics_.drawnAt(film, need("drop").parent()->localToWorld({8, -20, 0}).xy()));
  expectPressAreasSound("the dropper over the limb");
  playThrough("wait not shown ThirdScreen");  // the three drops, and the bone view closes

  // Stitches: the needle rests in sight; its tip crosses the cut at each stitch; the circle marks it.
  waitUntil([&] { return !need("needle").get<eng::TweenPosition>()->enabled(); }, "the needle");
  Object& needle = need("needle");
  for (const auto& [u, v] : {std::pair{0.f, 0.f}, {1.f, 1.f}}) {
    const Vec2 p = pointOf(needle, u, v);
    EXPECT_TRUE(std::fabs(p.x) < 640 && std::fabs(p.y) < 360) << "the needle at rest is cut off";
  }
  EXPECT_GT(pointOf(need("ToolHint"), 0.5f, 0).y, pointOf(needle, 0.5f, 1).y);
  EXPECT_NEAR(at("ToolHint").x, at("needle").x, 20) << "the arrow does not point at the needle";
  expectPressAreasSound("the needle next");
  bool* stitched[] = {&sv().stichBool1, &sv().stichBool2, &sv().stichBool3, &sv().stichBool4};
  const float cutX = cut.position().x;
  for (int i = 1; i <= 4; ++i) {
    waitUntil([&] { return tag("needle") == game::kUntagged && !needle.get<eng::TweenPosition>()->enabled(); },
              "the needle");
    press("needle");
    EXPECT_TRUE(pics_.drawnAt(shown, at("circleHint"))) << "the circle for stitch " << i;
    EXPECT_NEAR(at("circleHint").x, cutX, 8);
    const Vec2 circle = at("circleHint");
    ASSERT_TRUE(glide(at("stichCollider" + std::to_string(i)), 12, [&] { return *stitched[i - 1]; }));
    release();
    // The needle saws across the stitch: its tip (its left end) passes the cut line, near the circle.
    auto* saw = needle.get<eng::TweenPosition>();
    const Vec2 tipOffset = pointOf(needle, 0, 0.25f) - needle.position().xy();  // its tip is its left end
    const Vec2 tipFrom = needle.parent()->localToWorld(saw->from).xy() + tipOffset;
    const Vec2 tipTo = needle.parent()->localToWorld(saw->to).xy() + tipOffset;
    EXPECT_LT(std::min(tipFrom.x, tipTo.x), cutX) << "stitch " << i;
    EXPECT_GT(std::max(tipFrom.x, tipTo.x), cutX) << "stitch " << i;
    EXPECT_NEAR(tipFrom.y, circle.y, 10) << "stitch " << i;
    EXPECT_TRUE(pics_.drawnAt(shown, {cutX, tipFrom.y}));
  }
  waitUntil([&] { return imageOn("NextGameplay2"); }, "the next button");
  expectPressAreasSound("the next button");
}

// A press 40 units off a tool's centre takes it, and the tool laid near the drawn limb's edges (or the
// drawn piece's ends) arrives.
TEST_P(Gameplay2Layout, ToolsAreTakenOffCentreAndArriveNearTheLimbsEdges) {
  ASSERT_NO_FATAL_FAILURE(start(GetParam()));
  frame();
  Object& shown = limb();
  const std::array<Vec2, 4> offs = {Vec2{40, 0}, Vec2{-40, 0}, Vec2{0, 40}, Vec2{0, -40}};
  int k = 0;

  // The cotton counts strokes across the graze near its top and near its bottom.
  Object& graze = need("Wound");
  const Vec2 c = at("trayCotton");
  pressAt({c.x + offs[k].x, c.y + offs[k].y});
  ++k;
  const Vec2 high = pointOf(graze, 0.5f, 0.88f), low = pointOf(graze, 0.5f, 0.12f);
  glide({high.x - 60, high.y}, 10);
  EXPECT_NEAR(at("trayCotton").x, high.x - 60, kNear) << "the press off the cotton's centre did not take it";
  for (int i = 0; i < 6; ++i) glide({high.x + (i % 2 ? -60.f : 60.f), high.y}, 4);
  EXPECT_NEAR(sv().oitmentOpacity, 0.3f, 1e-4f) << "six strokes across the top of the graze";
  glide({low.x - 60, low.y}, 10);
  for (int i = 0; i < 40 && !sv().oitmentBool; ++i) glide({low.x + (i % 2 ? -60.f : 60.f), low.y}, 4);
  release();
  ASSERT_TRUE(sv().oitmentBool);

  // Knife, scissors and camera, each laid near an edge of the drawn limb, at several heights.
  waitUnlocked("trayKnife");
  const auto e1 = nearEdges(shown, 0.3f);
  EXPECT_TRUE(layOffCentre("trayKnife", offs[k++ % 4], e1[0], [&] { return sv().knifeBool; })) << "the knife";
  press("trayKnife");
  for (int i = 0; i < 400 && active("trayKnife"); ++i) glideBy(0, -1.5f);
  release();
  waitUnlocked("trayScissor2");
  const auto e2 = nearEdges(shown, 0.75f);
  EXPECT_TRUE(layOffCentre("trayScissor2", offs[k++ % 4], e2[1], [&] { return sv().scissor1Bool; }));
  waitUnlocked("trayScissor1");
  const auto e3 = nearEdges(shown, 0.45f);
  EXPECT_TRUE(layOffCentre("trayScissor1", offs[k++ % 4], e3[0], [&] { return sv().scissor2Bool; }));
  waitUnlocked("trayCamera");
  const auto e4 = nearEdges(shown, 0.6f);
  EXPECT_TRUE(layOffCentre("trayCamera", offs[k++ % 4], e4[1], [&] { return sv().cameraBool; }));

  // The clamp laid near either end of each drawn piece, the dropper near an edge of the x-ray limb.
  waitUntil([&] { return active("ThirdScreen"); }, "the bone view");
  bool* set[] = {&sv().bone1Surgery, &sv().bone2Surgery, &sv().bone3Surgery};
  for (int i = 1; i <= 3; ++i) {
    waitUntil([&] { return tag("Tool1clamp") == game::kUntagged && imageOn("circleHint3"); }, "the clamp");
    Object& piece = need("bone" + std::to_string(i));
    const Vec2 end = pointOf(piece, 0.5f, i % 2 ? 0.2f : 0.8f);
    ASSERT_TRUE(pics_.drawnAt(piece, end));
    EXPECT_TRUE(layOffCentre("Tool1clamp", offs[k++ % 4], end, [&] { return *set[i - 1]; })) << "bone" << i;
  }
  waitUnlocked("dropperTray");
  const auto e5 = nearEdges(xray(), 0.45f);
  EXPECT_TRUE(layOffCentre("dropperTray", offs[k++ % 4], e5[0], [&] { return sv().dropperCollide; }));
  for (int d = 0; d < 3; ++d) {
    waitUntil([&] { return sv().dropperCollide; }, "the dropper");
    const Vec2 h = at("dropper");
    pressAt({h.x + offs[d].x, h.y + offs[d].y});
    release();
    waitUntil([&] { return tools().dropperCount == d + 1; }, "a drop from a press off the dropper's centre", 1);
  }
  waitUntil([&] { return !active("ThirdScreen"); }, "the bone view to close");

  // The needle, laid near the limb's edges in the spot of each stitch in turn.
  Object& needle = need("needle");
  bool* stitched[] = {&sv().stichBool1, &sv().stichBool2, &sv().stichBool3, &sv().stichBool4};
  for (int i = 1; i <= 4; ++i) {
    waitUntil([&] { return tag("needle") == game::kUntagged && !needle.get<eng::TweenPosition>()->enabled(); },
              "the needle");
    const float y = at("stichCollider" + std::to_string(i)).y;
    const auto e = nearEdges(shown, (y - pointOf(shown, 0, 0).y) / (pointOf(shown, 0, 1).y - pointOf(shown, 0, 0).y));
    EXPECT_TRUE(layOffCentre("needle", offs[k++ % 4], e[i % 2], [&] { return *stitched[i - 1]; })) << "stitch " << i;
  }
  waitUntil([&] { return imageOn("NextGameplay2"); }, "the next button");
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, Gameplay2Layout, dg_test::kEveryChoice, dg_test::choiceName);

// The needle waits under the trolley, out of every finger's reach, until the bone view closes; the bone
// view's background covers the whole screen; the limb reaches the screen's top edge. At every shape.
class Gameplay2Shapes : public Layout, public ::testing::WithParamInterface<Vec2> {};

TEST_P(Gameplay2Shapes, TheNeedleIsOutOfReachUntilTheBoneViewClosesAndTheBoneViewCoversTheScreen) {
  const Vec2 screen = GetParam();
  ASSERT_NO_FATAL_FAILURE(start({2, 1}, screen));
  const Vec2 visible = session().screenToCanvas(screen) - session().screenToCanvas({0, 0});
  const Vec2 half{visible.x / 2, visible.y / 2};
  // The limb runs on past the top edge, so it never ends in the air.
  EXPECT_GE(pointOf(limb(), 0.5f, 1).y, half.y);

  Object& needle = need("needle");
  const Vec2 home = needle.anchoredPosition();
  const Vec2 c = at("needle"), s = eng::pressSize(needle);
  eng::UiSystem* ui = eng::uiOf(session().world());
  for (float u = -0.5f; u <= 0.5f; u += 0.25f)
    for (float v = -0.5f; v <= 0.5f; v += 0.25f) {
      const Vec2 p{c.x + u * s.x, c.y + v * s.y};
      if (std::fabs(p.x) > half.x || std::fabs(p.y) > half.y) continue;  // off this screen
      EXPECT_EQ(ui->hitTest(session().canvasToScreen(p)), &need("trayItems")) << "at " << p.x << "," << p.y;
      pressAt(p);
      glide(at("stichCollider1"), 8);
      release();
    }
  EXPECT_EQ(needle.anchoredPosition(), home);
  EXPECT_FALSE(sv().stichBool1);

  // The bone view's background, once shown, covers every corner of the screen and takes the presses there.
  Object& bg = need("BoneTreatmentBg");
  for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
    EXPECT_TRUE(eng::rectContains(bg, {corner.x * half.x, corner.y * half.y})) << corner.x << "," << corner.y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, Gameplay2Shapes,
                         ::testing::Values(Vec2{1024, 768}, Vec2{1280, 720}, Vec2{2532, 1170}, Vec2{2560, 1080}, Vec2{800, 600}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
