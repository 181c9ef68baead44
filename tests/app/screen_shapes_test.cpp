// Every screen shape is filled: each screen of the game drawn offscreen on a 4:3 tablet and a wide phone
// leaves no edge of the picture in the colour under the canvas; a screen held upright shows the turning
// picture, holds the game still and brings no ad when it is turned back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ads_hooks.h"
#include "app/session.h"
#include "engine/ui/ui_system.h"
#include "sdk/sim/sim_services.h"
#include "support/temp_dir.h"

#ifdef DG_HAVE_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include "app/window/window.h"
#endif

namespace {

using dg_test::TempDir;

constexpr const char* kNoAds = R"({"formats": {
  "interstitial": {"fill": false}, "banner": {"fill": false}, "largeBanner": {"fill": false},
  "rewarded": {"fill": false}, "appOpen": {"fill": false}, "rewardedInterstitial": {"fill": false},
  "mediationInterstitial": {"fill": false}, "mediationRewarded": {"fill": false}}})";

app::Options options(const TempDir& data, eng::Vec2 screen, const std::string& scene, const char* sims = kNoAds) {
  app::Options o;
  o.assets = DG_TEST_ASSETS;
  o.dataDir = data.path;
  o.sims = data.path / "sims.json";
  std::ofstream(o.sims) << sims;
  o.quiet = true;
  o.scene = scene;
  o.screen = screen;
  return o;
}

#ifdef DG_HAVE_WINDOW
// The drawer's colour under the canvas (app/window/sdl_draw.cpp), as the PNG holds it.
constexpr int kClear[3] = {41, 51, 69};

TEST(ScreenShapes, EveryScreenCoversEveryEdgeOnATabletAndAWidePhone) {
  for (const eng::Vec2 size : {eng::Vec2{1024, 768}, eng::Vec2{2532, 1170}}) {
    for (const char* scene : {"Splash", "MainMenu", "LevelSelection", "Gameplay1", "GamePlay2", "GamePlay3"}) {
      const std::string what = std::string(scene) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
      SCOPED_TRACE(what);
      TempDir data("shapes");
      app::Session s(options(data, size, scene));
      std::vector<std::string> errors;
      ASSERT_TRUE(s.start(errors)) << (errors.empty() ? "" : errors[0]);
      s.frames(180);
      const std::string file = (data.path / "frame.png").string();
      std::string error;
      ASSERT_TRUE(app::saveShot(s, file, error)) << error;
      SDL_Surface* raw = IMG_Load(file.c_str());
      ASSERT_NE(raw, nullptr);
      SDL_Surface* px = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
      ASSERT_EQ(px->w, int(size.x));
      int bare = 0;
      auto check = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(px->pixels) + y * px->pitch + x * 4;
        bare += p[0] == kClear[0] && p[1] == kClear[1] && p[2] == kClear[2];
      };
      for (int x = 0; x < px->w; ++x) check(x, 0), check(x, px->h - 1);
      for (int y = 0; y < px->h; ++y) check(0, y), check(px->w - 1, y);
      EXPECT_EQ(bare, 0) << "border pixels showing the colour under the canvas";
      SDL_FreeSurface(px);
    }
  }
}
#endif

// Turned upright the game stands still under the turning picture; turned back it goes on where it was,
// with no ad for a return it never made.
TEST(ScreenShapes, HeldUprightTheGameWaitsUnderTheTurningPictureAndGoesOnWithoutAnAd) {
  TempDir data("upright");
  // Ads that fill at once: an app-open ad would show on any return to the game.
  app::Session s(options(data, {844, 390}, "LevelSelection", "{}"));
  std::vector<std::string> errors;
  ASSERT_TRUE(s.start(errors)) << (errors.empty() ? "" : errors[0]);
  for (int i = 0; i < 600; ++i) {  // the ad at launch comes and is closed, as a child would
    app::closeAdWhenPossible(s);
    s.frame();
  }
  ASSERT_FALSE(s.services().fullscreen().has_value());

  eng::uiOf(s.world())->setScreen({390, 844});
  s.frame();
  const double before = s.world().clock().gameTime;
  s.pointerDown({0, -290});  // the play button: nothing behind the picture takes a press
  s.frames(240);
  s.pointerUp();
  s.frame();
  EXPECT_TRUE(s.upright());
  EXPECT_EQ(s.world().clock().gameTime, before) << "no game time moves";
  ASSERT_NE(s.findActive("TurnDevice"), nullptr);
  EXPECT_NE(s.findActive("TurnDevicePicture"), nullptr);

  eng::uiOf(s.world())->setScreen({844, 390});
  s.frames(300);
  EXPECT_FALSE(s.upright());
  EXPECT_EQ(s.findActive("TurnDevice"), nullptr);
  EXPECT_GT(s.world().clock().gameTime, before + 4.9);
  EXPECT_EQ(s.world().sceneName(), "LevelSelection") << "the press made behind the picture did nothing";
  EXPECT_FALSE(s.services().fullscreen().has_value()) << "no ad on the way back";
}

}  // namespace
