// The session's outside services: how they are chosen, handed to the game and pumped, and how their ads
// appear over every scene (the full-screen cover with its "AdClose" control, the banner at the top).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ad_overlay.h"
#include "app/ads_hooks.h"
#include "app/describe.h"
#include "app/session.h"
#include "engine/io/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_net_manager.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/my_ads_controller.h"
#include "game/ads/rewarded_interstital_manager.h"
#include "game/analytics/app_analytics.h"
#include "game/services/services.h"
#include "sdk/sim/sim_services.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = fs::temp_directory_path() /
           ("dg-adswiring-" + std::to_string(::getpid()) + "-" + info->name() + "-" + what);
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

// Nothing shows by itself: app-open loads fail, full-screen ads stay until they are closed.
const char* kQuietSims = R"({"formats": {"appOpen": {"fill": false}, "rewardedInterstitial": {"fill": false},
    "interstitial": {"autoClose": null, "latency": 0.2}, "banner": {"latency": 0.2}, "largeBanner": {"latency": 0.2}}})";

struct Wired : ::testing::Test {
  TempDir data{"data"};
  std::unique_ptr<app::Session> s;

  void startWith(const char* sims) {
    const fs::path file = data.path / "sims.json";
    std::ofstream(file) << sims;
    app::Options o;
    o.assets = DG_TEST_ASSETS;
    o.dataDir = data.path / "game";
    o.sims = file;
    o.quiet = true;
    s = std::make_unique<app::Session>(o);
    std::vector<std::string> errors;
    ASSERT_TRUE(s->start(errors)) << (errors.empty() ? "" : errors[0]);
    s->frame();  // the first scene's components start
  }
  void TearDown() override { s.reset(); }

  void seconds(double t) { s->frames(static_cast<long>(t * 60 + 0.5)); }
  eng::Object* active(const char* name) const { return s->findActive(name); }
  eng::Object* hitAt(eng::Vec2 canvas) const {
    return eng::uiOf(s->world())->hitTest(s->canvasToScreen(canvas));
  }
  void tapAt(eng::Vec2 canvas) {
    s->pointerDown(canvas);
    s->pointerUp();
    s->frame();
  }
  bool coverOn() const {
    eng::Object* o = s->world().find(app::AdOverlay::kOverlayName);
    return o && o->get<eng::Image>() && o->get<eng::Image>()->enabled();
  }
  // An interstitial of the primary network, loaded and shown by hand.
  std::unique_ptr<sdk::InterstitialAd> showInterstitial() {
    auto ad = game::Services::ads->createInterstitial("test/interstitial");
    ad->load(sdk::AdRequest::Builder().build());
    for (int i = 0; i < 120 && !ad->isLoaded(); ++i) s->frame();
    EXPECT_TRUE(ad->isLoaded());
    ad->show();
    s->frame();
    return ad;
  }
};

TEST_F(Wired, AFullScreenAdCoversEveryThingUntilItsCloseControlIsTapped) {
  startWith(kQuietSims);
  ASSERT_NE(active("ConsentYes"), nullptr);
  const eng::Vec2 yes = app::centreOf(*active("ConsentYes"));  // the consent question is up underneath
  bool closed = false;
  auto ad = showInterstitial();
  ad->closed.add([&] { closed = true; });
  s->frame();
  ASSERT_TRUE(s->services().fullscreen());
  EXPECT_TRUE(coverOn());
  EXPECT_TRUE(s->world().inBackground()) << "a full-screen ad sends the app to the background";
  EXPECT_EQ(hitAt(yes), s->world().find(app::AdOverlay::kOverlayName)) << "the cover takes the pointer";
  EXPECT_EQ(active(app::AdOverlay::kCloseName), nullptr);

  tapAt(yes);  // lands on the cover, not on the dialog beneath
  EXPECT_FALSE(s->settings().hasKey("showConsent"));

  // The close control shows 1 s after the ad opened, not before.
  const double shownAt = s->services().fullscreen()->shownAt;
  while (s->world().clock().realTime < shownAt + 0.95) s->frame();
  EXPECT_EQ(active(app::AdOverlay::kCloseName), nullptr);
  seconds(0.1);
  eng::Object* close = active(app::AdOverlay::kCloseName);
  ASSERT_NE(close, nullptr);
  const eng::Vec2 at = app::centreOf(*close);
  EXPECT_GT(at.x, 400.f) << "top right";
  EXPECT_GT(at.y, 200.f);
  EXPECT_EQ(hitAt(at), close);

  tapAt(at);
  EXPECT_FALSE(s->services().fullscreen());
  EXPECT_FALSE(coverOn());
  EXPECT_EQ(active(app::AdOverlay::kCloseName), nullptr);
  s->frames(2);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(s->world().inBackground()) << "the app returns to the foreground";

  tapAt(yes);  // the game takes the pointer again
  EXPECT_EQ(s->settings().getInt("showConsent", 0), 1);
}

TEST_F(Wired, AutoplayTapsTheCloseControlOnceItShows) {
  startWith(kQuietSims);
  EXPECT_FALSE(app::closeAdWhenPossible(*s)) << "no ad up";
  auto ad = showInterstitial();
  int taps = 0;
  for (int i = 0; i < 180 && s->services().fullscreen(); ++i) {
    if (app::closeAdWhenPossible(*s)) {
      ++taps;
      EXPECT_GE(s->services().now() - s->services().fullscreen()->shownAt, 1.0 - 1e-9);
    }
    s->frame();
  }
  EXPECT_FALSE(s->services().fullscreen());
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(s->services().count("ads", "fullscreen.closeRefused"), 0u);
}

TEST_F(Wired, HeadlessFullScreenAdsCloseByThemselvesAfterFiveSeconds) {
  startWith(R"({"formats": {"appOpen": {"fill": false}}})");  // the built-in close after 5 s
  auto ad = showInterstitial();
  const double shownAt = s->services().fullscreen()->shownAt;
  while (s->world().clock().realTime < shownAt + 4.9) s->frame();
  EXPECT_TRUE(s->services().fullscreen());
  seconds(0.2);
  EXPECT_FALSE(s->services().fullscreen());
  EXPECT_FALSE(coverOn());
  EXPECT_FALSE(s->world().inBackground());
}

TEST_F(Wired, ABannerTakesTheTopOfTheScreenWhileItIsShown) {
  struct Case {
    sdk::AdSize size;
    float w, h;
  };
  startWith(kQuietSims);
  for (const Case& c : {Case{sdk::AdSize::Banner, 320, 50}, Case{sdk::AdSize::MediumRectangle, 300, 250}}) {
    SCOPED_TRACE(c.h);
    auto banner = game::Services::ads->createBanner("test/banner", c.size, sdk::AdPosition::Top);
    banner->load(sdk::AdRequest::Builder().build());
    banner->show();
    EXPECT_EQ(active(app::AdOverlay::kBannerName), nullptr) << "not before it has an ad";
    seconds(0.5);
    eng::Object* shown = active(app::AdOverlay::kBannerName);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->rect().size.x, c.w);
    EXPECT_EQ(shown->rect().size.y, c.h);
    const eng::Vec2 centre = app::centreOf(*shown);
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 360 - c.h / 2) << "flush with the top of the canvas";
    EXPECT_EQ(hitAt({0, 360 - c.h / 2}), shown);
    banner->hide();
    s->frame();
    EXPECT_EQ(active(app::AdOverlay::kBannerName), nullptr);
    banner->destroy();
  }
}

TEST_F(Wired, TheAdObjectsStayOnTopOfWhateverIsKeptAliveAndOutliveSceneLoads) {
  startWith(kQuietSims);
  s->frames(3);
  s->world().keepAlive(s->world().createObject("LateKeeper"));
  s->world().loadSceneNow("MainMenu");
  s->frame();
  const auto& kept = s->world().keptRoots();
  ASSERT_GE(kept.size(), 3u);
  EXPECT_EQ(kept.back()->name(), app::AdOverlay::kOverlayName);
  EXPECT_EQ(kept[kept.size() - 2]->name(), app::AdOverlay::kBannerName);
  auto ad = showInterstitial();
  EXPECT_EQ(hitAt({0, 0}), s->world().find(app::AdOverlay::kOverlayName));
}

TEST_F(Wired, TheSessionHandsItsServicesToTheGameAndWritesTheirRecords) {
  startWith(kQuietSims);
  EXPECT_EQ(game::Services::ads, &s->services().ads());
  EXPECT_EQ(game::Services::mediation, &s->services().mediation());
  EXPECT_EQ(game::Services::analytics, &s->services().analytics());
  game::Services::analytics->logEvent("Pause1");
  EXPECT_TRUE(app::analyticsEventLogged(*s, "Pause1"));
  EXPECT_FALSE(app::analyticsEventLogged(*s, "Pause")) << "exact names only";
  s.reset();
  EXPECT_EQ(game::Services::ads, nullptr);
  EXPECT_EQ(game::Services::mediation, nullptr);
  EXPECT_EQ(game::Services::analytics, nullptr);
  std::ifstream events(data.path / "game" / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(events, line));
  EXPECT_EQ(nlohmann::json::parse(line), (nlohmann::json{{"event", "Pause1"}}));
  EXPECT_TRUE(fs::exists(data.path / "game" / "services.jsonl"));
}

// The game as a program: its exit code and what it wrote to standard error.
struct Ran {
  int code;
  std::string err;
};
Ran runGame(const std::string& args, const fs::path& errFile) {
  const std::string cmd = std::string(DG_BINARY) + " " + args + " 2>" + errFile.string() + " >/dev/null";
  const int st = std::system(cmd.c_str());
  std::ifstream in(errFile);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(SimsFile, AFileThatCannotBeUsedStopsTheGameWithItsNameAndPlace) {
  TempDir dir("sims");
  std::ofstream(dir.path / "bad.json") << R"({"formats": {"interstitial": {"latency": "fast"}}})";
  std::ofstream(dir.path / "broken.json") << R"({"ads": )";
  struct Case {
    const char* file;
    const char* says;
  };
  for (const Case& c : {Case{"bad.json", "latency"}, Case{"broken.json", "broken.json"}, Case{"missing.json", "missing.json"}}) {
    SCOPED_TRACE(c.file);
    const fs::path file = dir.path / c.file;
    app::Options o;
    o.assets = DG_TEST_ASSETS;
    o.dataDir = dir.path / "data";
    o.sims = file;
    o.quiet = true;
    EXPECT_THROW(app::Session{o}, sdk::ConfigError);
    const Ran r = runGame("check --quiet --data-dir " + (dir.path / "data").string() + " --sims " + file.string(),
                          dir.path / "err.txt");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(SimsFile, TheBuiltInDefaultsAreTheGamesOwnFile) {
  // Every format fills, shortly, and full-screen ads close by themselves.
  const sdk::SimConfig c = sdk::SimConfig::loadFile(fs::path(DG_TEST_ASSETS) / "sims" / "default.json");
  for (std::size_t i = 0; i < sdk::kAdFormatCount; ++i) {
    const auto f = static_cast<sdk::AdFormat>(i);
    SCOPED_TRACE(std::string(sdk::name(f)));
    EXPECT_TRUE(c.format(f).fill);
    EXPECT_LE(c.format(f).latency, 1.0);
    EXPECT_EQ(c.format(f).autoClose, 5.0);
  }
  EXPECT_EQ(c.analyticsStatus, sdk::DependencyStatus::Available);
}

}  // namespace

namespace {

std::string prop(const app::Props& p, const std::string& key) {
  const std::string* v = app::findProp(p, key);
  return v ? *v : "<missing " + key + ">";
}

TEST_F(Wired, ReplayReadsTheAdStackState) {
  // Two app-open units that both fail, so the app-open index walks to the end and stops.
  startWith(kQuietSims);
  app::Props p = app::adsProps(*s);
  EXPECT_EQ(prop(p, "inter.loaded"), "0");
  EXPECT_EQ(prop(p, "appOpen.loading"), "1") << "the first app-open load is under way";
  seconds(1.5);
  p = app::adsProps(*s);
  EXPECT_EQ(prop(p, "inter.loaded"), "1");
  EXPECT_EQ(prop(p, "inter.loading"), "0");
  EXPECT_EQ(prop(p, "inter.index"), "0");
  EXPECT_EQ(prop(p, "rewarded.loaded"), "1");
  EXPECT_EQ(prop(p, "appOpen.loaded"), "0");
  EXPECT_EQ(prop(p, "appOpen.loading"), "0");
  EXPECT_EQ(prop(p, "appOpen.index"), "1");
  EXPECT_EQ(prop(p, "rewardedInterstitial.loaded"), "0");
  EXPECT_EQ(prop(p, "_bShowOpenAppNow"), "1");
  EXPECT_EQ(prop(p, "currentBanner"), "Nothing");
  EXPECT_EQ(prop(p, "banner.loaded"), "0");
  EXPECT_EQ(prop(p, "fullscreen"), "none");

  ASSERT_NE(game::My_AdsController::_AdsController, nullptr);
  game::My_AdsController::_AdsController->MAIN_MENU_smartBanner();
  seconds(0.2);
  p = app::adsProps(*s);
  EXPECT_EQ(prop(p, "currentBanner"), "Smart");
  EXPECT_EQ(prop(p, "banner.loading"), "1");
  EXPECT_EQ(prop(p, "banner.loaded"), "0");
  seconds(0.5);
  p = app::adsProps(*s);
  EXPECT_EQ(prop(p, "banner.loaded"), "1");
  EXPECT_EQ(prop(p, "banner.loading"), "0");
  EXPECT_EQ(prop(p, "bigBanner.loaded"), "0");
  EXPECT_NE(active(app::AdOverlay::kBannerName), nullptr);

  game::AdsWrapper::Instance()->HideCurrentBanner();
  s->frame();
  p = app::adsProps(*s);
  EXPECT_EQ(prop(p, "currentBanner"), "Nothing");
  EXPECT_EQ(prop(p, "previousBanner"), "Smart");
  EXPECT_EQ(prop(p, "banner.loaded"), "0");
  EXPECT_EQ(active(app::AdOverlay::kBannerName), nullptr);

  auto ad = showInterstitial();
  EXPECT_EQ(prop(app::adsProps(*s), "fullscreen"), "interstitial");
}

TEST_F(Wired, EveryLongLivedPartOfTheSplashIsUpAfterItsFirstFrame) {
  startWith(kQuietSims);
  EXPECT_NE(game::AdNetManager::adManager, nullptr);
  EXPECT_NE(game::AdsWrapper::Instance(), nullptr);
  EXPECT_NE(game::My_AdsController::_AdsController, nullptr);
  EXPECT_NE(game::AppOpenAdManager::Instance(), nullptr);
  EXPECT_NE(game::RewardedInterstitalManager::Instance(), nullptr);
  EXPECT_NE(game::AppAnalytics::Instance, nullptr);
  s->world().loadSceneNow("MainMenu");
  s->frame();
  for (const char* name : {"AdNetManager", "AdsWrapper", "My_AdsController", "AppOpenAdManager",
                           "RewardedInterstitalManager", "AppAnalytics"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(s->world().find(name), nullptr) << "lives across scene loads";
  }
  EXPECT_EQ(s->world().find("ConsentDialog"), nullptr) << "the consent dialog belongs to the splash";
}

// Starting straight on a screen: the consent question may be due, but the screen runs and nothing is
// answered on the player's behalf.
TEST(StartOnAScreen, RunsTheScreenAtFullSpeedAndLeavesTheConsentAsItWas) {
  struct Case {
    const char* what;
    std::optional<int> showConsent, setConsent;
  };
  for (const Case& c : {Case{"due, never answered", std::nullopt, std::nullopt}, Case{"declined before", 0, 0},
                        Case{"answered yes", 1, 1}}) {
    SCOPED_TRACE(c.what);
    TempDir data(std::to_string(c.showConsent.value_or(-1)));
    {
      eng::Log quiet;
      quiet.setQuiet(true);
      eng::SettingsStore pre(data.path, quiet);
      if (c.showConsent) pre.setInt("showConsent", *c.showConsent);
      if (c.setConsent) pre.setInt("setConsent", *c.setConsent);
    }
    app::Options o;
    o.assets = DG_TEST_ASSETS;
    o.dataDir = data.path;
    o.scene = "GamePlay2";
    o.quiet = true;
    app::Session s(o);
    std::vector<std::string> errors;
    ASSERT_TRUE(s.start(errors)) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(s.world().sceneName(), "GamePlay2");
    EXPECT_EQ(s.world().timeScale(), 1.f);
    const double t0 = s.world().clock().gameTime;
    s.frames(60);
    EXPECT_NEAR(s.world().clock().gameTime - t0, 1.0, 1e-6) << "game time runs";
    EXPECT_EQ(s.world().timeScale(), 1.f);
    auto stored = [&](const char* k) {
      return s.settings().hasKey(k) ? std::optional<int>(s.settings().getInt(k, -1)) : std::nullopt;
    };
    EXPECT_EQ(stored("showConsent"), c.showConsent);
    EXPECT_EQ(stored("setConsent"), c.setConsent);
  }
}

}  // namespace

namespace {

std::size_t linesIn(const fs::path& p) {
  std::ifstream in(p);
  return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
}

// Printing or checking the ad stack asks the ads whether they are loaded; that is looking, and looking
// adds nothing to what the services record.
TEST_F(Wired, LookingAtTheAdStackRecordsNothing) {
  startWith(kQuietSims);
  seconds(1.5);
  const fs::path file = data.path / "game" / "services.jsonl";
  const std::size_t records = s->services().records().size();
  const std::size_t lines = linesIn(file);
  ASSERT_GT(lines, 0u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(prop(app::adsProps(*s), "inter.loaded"), "1");
  EXPECT_EQ(s->services().records().size(), records);
  EXPECT_EQ(linesIn(file), lines);
  // The game's own questions are still recorded.
  game::AdNetManager::adManager->interstitial->isLoaded();
  EXPECT_EQ(s->services().records().size(), records + 1);
}

}  // namespace
