// The banner wrapper and the placements: the real-time spacing of banner hides and shows, taking the
// banner down and putting it back around an app-open ad, consent at start, the named placements, and
// one registered instance per component.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "game/ads/agent.h"
#include "game/ads/tarvo_ads_manager.h"

namespace ads_test {
namespace {

using game::AdsWrapper;
using Banner = AdsWrapper::CurrentBanner;

struct TimelineCase {
  const char* name;
  bool big;
  float timeScale;
};
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

class BannerTimeline : public ::testing::TestWithParam<TimelineCase> {};

// A banner request at t = 0: banner hidden at 0, large banner hidden at 0.05 s, the banner requested
// at 0.11 s (large banner: 0.2 s), all in real time, so also while the game is paused.
TEST_P(BannerTimeline, HidesAndShowAreSpacedInRealTime) {
  const TimelineCase& c = GetParam();
  AdsWorld a;
  a.addNet();
  AdsWrapper& wrapper = a.addWrapper();
  a.runFor(1);
  a.w.setTimeScale(c.timeScale);
  const double t0 = a.now();
  if (c.big)
    wrapper.ShowBigBanner(sdk::AdSize::MediumRectangle, sdk::AdPosition::Top);
  else
    wrapper.ShowBanner(sdk::AdSize::Banner, sdk::AdPosition::Top);
  const double showAt = c.big ? 0.2 : 0.11;
  std::optional<double> changed;
  while (a.now() < t0 + 0.5) {
    a.step();
    if (!changed && wrapper._currentBanner != Banner::Nothing) changed = a.now() - t0;
  }
  const auto at = [&](const std::string& line) {
    const std::optional<double> t = a.whenAfter(facadeLine(line), t0);
    return t ? *t - t0 : -1.0;
  };
  EXPECT_NEAR(at("HideBanner Called"), 0, 1e-9);
  EXPECT_GE(at("HideLargeBanner Called"), 0.05 - 1e-6);
  EXPECT_LT(at("HideLargeBanner Called"), 0.05 + kStep - 1e-6);
  const std::string show = c.big ? "ShowLargeBanner Called" : "ShowBanner Called";
  EXPECT_GE(at(show), showAt - 1e-6);
  EXPECT_LT(at(show), showAt + kStep - 1e-6);
  ASSERT_TRUE(changed);
  EXPECT_NEAR(*changed, at(show), 1e-9);
  EXPECT_EQ(wrapper._currentBanner, c.big ? Banner::Big : Banner::Smart);
  const auto creates = a.records("ads", c.big ? "largeBanner.create" : "banner.create");
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].args["size"]["width"], c.big ? 300 : 320);
  EXPECT_EQ(creates[0].args["position"], "Top");
}

INSTANTIATE_TEST_SUITE_P(Requests, BannerTimeline,
                         ::testing::Values(TimelineCase{"Banner", false, 1}, TimelineCase{"BannerPaused", false, 0},
                                           TimelineCase{"Big", true, 1}, TimelineCase{"BigPaused", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RespawnCase {
  const char* name;
  Banner before;
  bool respawn;
};
void PrintTo(const RespawnCase& c, std::ostream* os) { *os << c.name; }

class Respawn : public ::testing::TestWithParam<RespawnCase> {};

// Around an app-open ad: the banner on screen is taken down and, when the scene asks for it, put back
// with its size and position; otherwise only the closing line is written.
TEST_P(Respawn, BannerComesBackOnlyWhenRespawnIsOn) {
  const RespawnCase& c = GetParam();
  AdsWorld a;
  a.addNet();
  AdsWrapper& wrapper = a.addWrapper(c.respawn);
  a.runFor(1);
  const sdk::AdSize size = c.before == Banner::Big ? sdk::AdSize::MediumRectangle : sdk::AdSize::Banner;
  if (c.before == Banner::Smart) wrapper.ShowBanner(size, sdk::AdPosition::Bottom);
  if (c.before == Banner::Big) wrapper.ShowBigBanner(size, sdk::AdPosition::Bottom);
  a.runFor(1);
  ASSERT_EQ(a.sims.visibleBanners().size(), c.before == Banner::Nothing ? 0u : 1u);

  const double hiddenAt = a.now();
  wrapper.HideCurrentBanner();
  EXPECT_EQ(wrapper._currentBanner, Banner::Nothing);
  EXPECT_EQ(wrapper._previousBanner, c.before);
  a.runFor(0.5);
  EXPECT_TRUE(a.sims.visibleBanners().empty());
  if (c.before == Banner::Nothing) {
    EXPECT_TRUE(a.whenAfter(facadeLine("HideBanner Called"), hiddenAt));
    EXPECT_TRUE(a.whenAfter(facadeLine("HideLargeBanner Called"), hiddenAt));
  }

  const std::size_t creates = a.count("ads", "banner.create") + a.count("ads", "largeBanner.create");
  wrapper.ShowPreviousCurrentBanner();
  a.runFor(1);
  EXPECT_EQ(a.log.count("we will show their ads again"), 1u);
  EXPECT_EQ(a.log.count("No Ad to show"), c.respawn && c.before == Banner::Nothing ? 1u : 0u);
  const bool back = c.respawn && c.before != Banner::Nothing;
  EXPECT_EQ(a.count("ads", "banner.create") + a.count("ads", "largeBanner.create"), creates + (back ? 1 : 0));
  EXPECT_EQ(wrapper._currentBanner, back ? c.before : Banner::Nothing);
  if (back) {
    ASSERT_EQ(a.sims.visibleBanners().size(), 1u);
    EXPECT_EQ(a.sims.visibleBanners()[0].size, size);
    EXPECT_EQ(a.sims.visibleBanners()[0].position, sdk::AdPosition::Bottom);
  } else {
    EXPECT_TRUE(a.sims.visibleBanners().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Banners, Respawn,
                         ::testing::Values(RespawnCase{"SmartRespawn", Banner::Smart, true},
                                           RespawnCase{"SmartNoRespawn", Banner::Smart, false},
                                           RespawnCase{"BigRespawn", Banner::Big, true},
                                           RespawnCase{"BigNoRespawn", Banner::Big, false},
                                           RespawnCase{"NothingRespawn", Banner::Nothing, true},
                                           RespawnCase{"NothingNoRespawn", Banner::Nothing, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Consent is true only when the stored answer is 1; it reaches the mediation service and the
// primary network's requests, and the primary network's readiness is reported with the stored value.
TEST(AdsWrapper, StoredConsentStartsBothSources) {
  struct Row {
    std::optional<int> stored;
    bool consent;
  };
  for (const Row& r : {Row{std::nullopt, false}, Row{0, false}, Row{1, true}, Row{2, false}}) {
    SCOPED_TRACE(r.stored ? std::to_string(*r.stored) : "none");
    std::map<std::string, int> stored;
    if (r.stored) stored["setConsent"] = *r.stored;
    AdsWorld a("{}", stored);
    a.addNet();
    a.addWrapper();
    a.runFor(1);
    const auto init = a.records("mediation", "init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].args["consent"], r.consent);
    EXPECT_TRUE(game::TarvoAdsManager::of(a.w).m_consent == r.consent);
    const auto loads = a.records("ads", "interstitial.load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].args["extras"]["npa"], r.consent ? "0" : "1");
    EXPECT_EQ(a.log.count("Initialized with consent : " + std::to_string(r.stored.value_or(0))), 1u);
  }
}

struct PlacementCase {
  const char* name;
  std::function<void(game::My_AdsController&)> call;
  std::optional<std::string> placeholder;  // the mediation show it leads to, if any
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// Each interstitial placement names its own placeholder (seen on the mediation show, with no primary
// interstitial loaded); the two empty placements ask nothing of anyone.
TEST_P(Placement, InterstitialPlacementsNameTheirPlaceholder) {
  const PlacementCase& c = GetParam();
  AdsWorld a(R"({"formats": {"interstitial": {"fill": false}}})");
  a.addNet();
  a.addWrapper();
  a.add<game::My_AdsController>("Placements");
  a.runFor(1.5);
  ASSERT_TRUE(game::My_AdsController::Instance(a.w));
  const std::size_t records = a.sims.records().size();
  c.call(*game::My_AdsController::Instance(a.w));
  if (c.placeholder) {
    EXPECT_EQ(a.placeholders("showInterstitial"), (std::vector<std::string>{*c.placeholder}));
  } else {
    EXPECT_EQ(a.sims.records().size(), records);
    a.runFor(0.5);
    EXPECT_EQ(a.count("ads", "banner.create"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, Placement,
    ::testing::Values(PlacementCase{"LOADING_1", [](auto& p) { p.LOADING_1(); }, "MidScene1"},
                      PlacementCase{"LOADING_2", [](auto& p) { p.LOADING_2(); }, "Gameplay"},
                      PlacementCase{"ON_PAUSE", [](auto& p) { p.ON_PAUSE(); }, "OnPause"},
                      PlacementCase{"ON_SUCCESS", [](auto& p) { p.ON_SUCCESS(); }, "OnSuccess"},
                      PlacementCase{"ON_FAIL", [](auto& p) { p.ON_FAIL(); }, "OnFailure"},
                      PlacementCase{"REWARDED_VIDEO", [](auto& p) { p.REWARDED_VIDEO(); }, std::nullopt},
                      PlacementCase{"ON_EXIT", [](auto& p) { p.ON_EXIT(); }, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, MainMenuBannerIsTheStandardBannerAtTheTop) {
  AdsWorld a;
  a.addNet();
  AdsWrapper& wrapper = a.addWrapper();
  a.add<game::My_AdsController>("Placements");
  a.runFor(1);
  game::My_AdsController::Instance(a.w)->MAIN_MENU_smartBanner();
  a.runFor(1);
  ASSERT_EQ(a.sims.visibleBanners().size(), 1u);
  EXPECT_EQ(a.sims.visibleBanners()[0].size, sdk::AdSize::Banner);
  EXPECT_EQ(a.sims.visibleBanners()[0].position, sdk::AdPosition::Top);
  EXPECT_EQ(wrapper._currentBanner, Banner::Smart);
}

// Each long-lived ad component keeps its object across scene loads and refuses a later copy, except the
// placements, where the later one takes over.
TEST(AdComponents, OneRegisteredInstanceEachAndTheLaterPlacementsTakeOver) {
  AdsWorld a;
  game::AdNetManager& net = a.addNet();
  AdsWrapper& wrapper = a.addWrapper();
  auto& placements = a.add<game::My_AdsController>("Placements");
  game::AppOpenAdManager& open = a.addAppOpen();
  auto& ri = a.add<game::RewardedInterstitalManager>("RI", [](auto& m) { m.RewardedInterstitialID = {"ri-1"}; });
  a.step();
  EXPECT_TRUE(a.platform.screenKeptOn);

  a.add<game::AdNetManager>("AdNet2");
  a.add<AdsWrapper>("AdsWrapper2");
  auto& placements2 = a.add<game::My_AdsController>("Placements2");
  a.add<game::AppOpenAdManager>("AppOpen2");
  a.add<game::RewardedInterstitalManager>("RI2");
  a.runFor(0.1);
  for (const char* gone : {"AdNet2", "AdsWrapper2", "AppOpen2", "RI2"}) EXPECT_EQ(a.w.find(gone), nullptr) << gone;
  EXPECT_EQ(game::AdNetManager::sharedManager(a.w), &net);
  EXPECT_EQ(AdsWrapper::Instance(a.w), &wrapper);
  EXPECT_EQ(game::AppOpenAdManager::Instance(a.w), &open);
  EXPECT_EQ(game::RewardedInterstitalManager::Instance(a.w), &ri);
  EXPECT_EQ(game::My_AdsController::Instance(a.w), &placements2);
  for (eng::Object* o : {&net.object(), &wrapper.object(), &placements.object(), &open.object(), &ri.object()})
    EXPECT_TRUE(o->keptAlive()) << o->name();
  EXPECT_EQ(a.count("mediation", "init"), 1u);
}

// A world without a device (no platform) has no screen to keep on: the primary client wakes and starts
// as it would with one, and nothing is reported.
TEST(AdComponents, WithoutADeviceThePrimaryClientWakesAndStartsAsWithOne) {
  AdsWorld a;
  a.w.setPlatform(nullptr);
  game::AdNetManager& net = a.addNet();
  a.addWrapper();
  a.runFor(1);
  EXPECT_TRUE(net.object().keptAlive());
  EXPECT_FALSE(a.platform.screenKeptOn);
  EXPECT_EQ(a.count("mediation", "init"), 1u);
  for (const auto& line : a.log.lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
}

// The primary client found by the facade before its own wake-up registers it (its object starts
// inactive in the scene).
TEST(AdComponents, SharedManagerFindsAnUnregisteredClient) {
  AdsWorld a;
  eng::Object& o = a.w.createObject("AdNet");
  o.setActive(false);
  game::AdNetManager& net = o.add<game::AdNetManager>();
  EXPECT_EQ(game::AdNetManager::Instance(a.w), nullptr);
  EXPECT_EQ(game::AdNetManager::sharedManager(a.w), &net);
  EXPECT_TRUE(o.keptAlive());
  EXPECT_TRUE(a.platform.screenKeptOn);
  o.setActive(true);
  a.step();
  EXPECT_FALSE(o.destroyed()) << "waking up as the registered one, it stays";
  EXPECT_EQ(game::AdNetManager::Instance(a.w), &net);
}

TEST(Agent, MediationInterstitialButtonClearsTheFlagAndShows) {
  AdsWorld a;
  a.addNet();
  a.addWrapper();
  auto& agent = a.add<game::Agent>("Agent");
  a.runFor(1.5);
  game::AppOpenAdManager::of(a.w)._bShowOpenAppNow = true;
  agent.IS_mediation_Initaialized();
  agent.Call_mediationInterstital();
  EXPECT_TRUE(a.log.contains("Mediation Initialized : True"));
  EXPECT_TRUE(a.log.contains("Mediation Interstitial Available : True"));
  EXPECT_EQ(a.placeholders("showInterstitial"), (std::vector<std::string>{"Default"}));
  EXPECT_FALSE(game::AppOpenAdManager::of(a.w)._bShowOpenAppNow);
}

}  // namespace
}  // namespace ads_test
