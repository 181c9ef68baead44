// App-open ads and rewarded interstitials: the permission flag around other full-screen ads, the first
// ad of the run, the return to the game with the banner taken down and put back, the "npa" extra, and
// the rewarded interstitial's show.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "game/ads/tarvo_ads_manager.h"

namespace ads_test {
namespace {

using game::AppOpenAdManager;

constexpr const char* kInterstitialClosed = "Tarvo Plugin:: AdNetManager:: HandleInterstitialAdClosed event received";

void returnToGame(AdsWorld& a) {
  a.w.notifyApplicationPause(true);
  a.w.notifyApplicationPause(false);
}

// Shows a primary interstitial, closes it after a second and returns when its closed event has arrived
// (the time of that delivery).
double showAndCloseInterstitial(AdsWorld& a) {
  game::TarvoAdsManager::ShowInterstitialAd(sdk::Placeholder::OnPause);
  EXPECT_TRUE(a.runUntil([] { return !AppOpenAdManager::_bShowOpenAppNow; }, 0.5)) << "cleared at the opening";
  a.runFor(1.1);
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  EXPECT_TRUE(a.sims.closeFullscreen());
  EXPECT_TRUE(a.runUntilLogged(kInterstitialClosed, 1));
  return a.when(kInterstitialClosed).value_or(-1);
}

struct Stack {
  explicit Stack(AdsWorld& world) : a(world), net(a.addNet()), wrapper(a.addWrapper(true)), open(a.addAppOpen()) {
    a.runFor(1.5);
    EXPECT_EQ(a.count("ads", "appOpen.loaded"), 1u);
  }
  AdsWorld& a;
  game::AdNetManager& net;
  game::AdsWrapper& wrapper;
  AppOpenAdManager& open;
};

constexpr const char* kNoAutoClose = R"({"formats": {"interstitial": {"autoClose": null}, "appOpen": {"autoClose": 2}}})";

// The flag is false from the interstitial's opening until 3 s of game time after its close: a return
// at 2 s shows no app-open ad, a return after the 3 s does.
TEST(AppOpenFlag, ReturnWithinThreeSecondsOfAnInterstitialShowsNoAppOpenAd) {
  AdsWorld a(kNoAutoClose);
  Stack s(a);
  const double closed = showAndCloseInterstitial(a);
  EXPECT_EQ(a.count("ads", "app.foreground"), 1u);
  EXPECT_EQ(a.count("ads", "appOpen.show"), 0u) << "the interstitial's own return";
  EXPECT_GE(a.log.count("_bShowOpenAppNow : False"), 2u);

  a.runUntil([&] { return a.now() >= closed + 2; });
  returnToGame(a);
  EXPECT_EQ(a.count("ads", "appOpen.show"), 0u);
  EXPECT_FALSE(a.log.contains("OPENNNNNNNNNN"));

  ASSERT_TRUE(a.runUntil([] { return AppOpenAdManager::_bShowOpenAppNow; }, 2));
  EXPECT_GE(a.now(), closed + 3 - 1e-6);
  EXPECT_LT(a.now(), closed + 3 + kStep + 1e-6);
  returnToGame(a);
  EXPECT_EQ(a.count("ads", "appOpen.show"), 1u);
  EXPECT_TRUE(a.log.contains("OPENNNNNNNNNN"));
}

TEST(AppOpenFlag, PendingFlagStandsStillWhileTheGameIsPaused) {
  AdsWorld a(kNoAutoClose);
  Stack s(a);
  showAndCloseInterstitial(a);
  a.w.setTimeScale(0);
  a.runFor(5);
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  a.w.setTimeScale(1);
  a.runFor(2.9);
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  a.runFor(0.15);
  EXPECT_TRUE(AppOpenAdManager::_bShowOpenAppNow);
}

// A return with an ad loaded: the banner goes down, the ad loaded before the return shows (no other load
// starts while it waits), and the ad's dismissal comes through, brings the banner back and loads the
// next. The ad's own end is not taken for another return.
TEST(AppOpenAd, ReturnShowsTheLoadedAdAndItsDismissalBringsTheBannerBack) {
  AdsWorld a(kNoAutoClose);
  Stack s(a);
  s.wrapper.ShowBanner(sdk::AdSize::Banner, sdk::AdPosition::Top);
  a.runFor(1);
  ASSERT_EQ(a.sims.visibleBanners().size(), 1u);

  returnToGame(a);
  EXPECT_EQ(a.count("ads", "appOpen.show"), 1u);
  EXPECT_EQ(a.count("ads", "appOpen.load"), 1u);
  EXPECT_EQ(s.wrapper._previousBanner, game::AdsWrapper::CurrentBanner::Smart);
  a.runFor(0.2);
  EXPECT_TRUE(a.sims.visibleBanners().empty());
  EXPECT_TRUE(s.open.isShowingAd);

  ASSERT_TRUE(a.runUntilLogged("TarvoPlugin:: Closed app open ad", 3));
  EXPECT_FALSE(s.open.isShowingAd);
  EXPECT_EQ(a.count("ads", "appOpen.show"), 1u);
  a.runFor(1);
  ASSERT_EQ(a.sims.visibleBanners().size(), 1u);
  EXPECT_EQ(a.sims.visibleBanners()[0].size, sdk::AdSize::Banner);
  EXPECT_EQ(a.sims.visibleBanners()[0].position, sdk::AdPosition::Top);
  EXPECT_EQ(a.count("ads", "appOpen.load"), 2u);
  for (const char* line : {"TarvoPlugin:: Functions Registered", "TarvoPlugin:: Show Ad Successfully Called",
                           "TarvoPlugin:: Displayed app open ad", "TarvoPlugin:: Recorded ad impression",
                           "TarvoPlugin:: Received paid event. (currency: USD, value: 1500)"})
    EXPECT_EQ(a.log.count(line), 1u) << line;

  // A later return shows the ad that arrived meanwhile.
  returnToGame(a);
  EXPECT_EQ(a.count("ads", "appOpen.show"), 2u);
}

// Returns from the background while a load is in flight start no other load: 1 500 returns are not
// 1 500 loads.
TEST(AppOpenAd, ReturnsDuringALoadStartNoOtherLoad) {
  AdsWorld a(R"({"formats": {"appOpen": {"latency": 30}}})");
  a.addWrapper(true);
  a.addNet();
  a.addAppOpen();
  a.runFor(1);
  ASSERT_EQ(a.count("ads", "appOpen.load"), 1u);
  for (int i = 0; i < 50; ++i) returnToGame(a);
  EXPECT_EQ(a.count("ads", "appOpen.load"), 1u);
}

TEST(AppOpenAd, ReturnWithNothingLoadedOnlyTakesTheBannerDown) {
  AdsWorld a(R"({"formats": {"appOpen": {"fill": false}}})");
  game::AdsWrapper& wrapper = a.addWrapper(true);
  a.addNet();
  AppOpenAdManager& open = a.addAppOpen();
  a.runFor(1);
  wrapper.ShowBanner(sdk::AdSize::Banner, sdk::AdPosition::Top);
  a.runFor(1);
  returnToGame(a);
  EXPECT_TRUE(a.log.contains("TarvoPlugin:: IsAdAvailable: False"));
  EXPECT_EQ(a.count("ads", "appOpen.show"), 0u);
  a.runFor(1);
  EXPECT_TRUE(a.sims.visibleBanners().empty());
  EXPECT_EQ(open.appOpenIndex, 0);
}

// The first ad that loads in a run shows at once, after the list was walked past a failing
// identifier; later loads stay on the last identifier and nothing shows by itself again.
TEST(AppOpenAd, FirstAdOfTheRunShowsTheMomentItLoads) {
  AdsWorld a(R"({"units": {"open-bad": {"fill": false, "error": "gone"}}, "formats": {"appOpen": {"autoClose": 2}}})");
  AppOpenAdManager& open = a.addAppOpen({"open-bad", "open-good"}, true);
  ASSERT_TRUE(a.runUntil([&] { return a.count("ads", "appOpen.show") == 1; }, 2));
  const auto loaded = a.records("ads", "appOpen.loaded");
  const auto shows = a.records("ads", "appOpen.show");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_DOUBLE_EQ(shows[0].time, loaded[0].time);
  EXPECT_TRUE(a.log.contains("TarvoPlugin:: Failed to load the ad. (reason: gone)"));
  EXPECT_FALSE(open.firstRunOnly);

  a.runFor(5);
  EXPECT_TRUE(a.log.contains("TarvoPlugin:: Closed app open ad"));
  EXPECT_EQ(a.count("ads", "appOpen.show"), 1u);
  const auto units = a.units("appOpen.load");
  ASSERT_GE(units.size(), 3u);
  EXPECT_EQ(units[0], "open-bad");
  for (std::size_t i = 1; i < units.size(); ++i) EXPECT_EQ(units[i], "open-good");
}

// App-open requests follow the consent answer of the dialog: personalised only after a yes
// ("setConsent" 1); "ConsentValue", which nothing writes, does not count. The test switch puts the
// network's test unit in place.
TEST(AppOpenAd, RequestsFollowTheStoredConsentAnswer) {
  struct Row {
    std::map<std::string, int> stored;
    std::string npa;
    bool testAds;
  };
  const Row rows[] = {{{}, "1", false},
                      {{{"ConsentValue", 2}}, "1", false},
                      {{{"setConsent", 0}, {"showConsent", 1}}, "1", false},
                      {{{"setConsent", 1}, {"showConsent", 1}}, "0", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE("npa " + r.npa);
    AdsWorld a("{}", r.stored);
    a.add<AppOpenAdManager>("AppOpen", [&](AppOpenAdManager& m) {
      m.AppOpenID = {"open-1"};
      m.TestAds = r.testAds;
      m.TestAdUnit = "sim-test/app-open";  // the scene data names the network's test unit
    });
    a.step();
    const auto loads = a.records("ads", "appOpen.load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].args["extras"], nlohmann::json({{"npa", r.npa}}));
    EXPECT_EQ(loads[0].args["orientation"], "Portrait");
    EXPECT_EQ(loads[0].args["unit"], r.testAds ? "sim-test/app-open" : "open-1");
  }
}

// The rewarded interstitial: nothing to show before it loads; a show clears the flag and starts the next
// load at once; a second show while it is on screen does nothing; the dismissal arrives although the
// next ad has loaded meanwhile, and the flag comes back 3 s later.
TEST(RewardedInterstitial, ShowDismissAndTheFlag) {
  AdsWorld a(R"({"formats": {"rewardedInterstitial": {"autoClose": null}}})");
  eng::Object& label = a.addLabel("Status");
  auto& ri = a.add<game::RewardedInterstitalManager>("RI", [&](game::RewardedInterstitalManager& m) {
    m.RewardedInterstitialID = {"ri-1"};
    m._txtStatus = eng::Ref(label);
  });
  a.step();
  ri.ShowRewardedInterstitialAd();
  EXPECT_TRUE(a.log.contains("SHOW UI(POPUP) OF VIDEO NOT AVAILABLE"));
  EXPECT_EQ(label.get<eng::Text>()->text(), "Rewarded Interstitial : SHOW UI(POPUP) OF VIDEO NOT AVAILABLE");
  EXPECT_EQ(a.count("ads", "rewardedInterstitial.load"), 1u);

  a.runFor(1);
  ri.CheckIFAdISAVAILABLE();
  EXPECT_TRUE(a.log.contains("Ads Availablility : True"));
  AppOpenAdManager::_bShowOpenAppNow = true;
  ri.ShowRewardedInterstitialAd();
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  EXPECT_TRUE(a.log.contains("Showing Rewarded Interstital ad"));
  EXPECT_EQ(a.count("ads", "rewardedInterstitial.load"), 2u);
  a.step();
  EXPECT_TRUE(ri.isShowingAd);
  ri.ShowRewardedInterstitialAd();
  EXPECT_EQ(a.log.count("IsAdAvailable: True"), 1u);
  EXPECT_EQ(a.count("ads", "rewardedInterstitial.show"), 1u);

  a.runFor(1.1);
  ASSERT_TRUE(a.sims.closeFullscreen());
  ASSERT_TRUE(a.runUntilLogged("Closed rewarded ad", 1));
  const double dismissed = *a.when("Closed rewarded ad");
  EXPECT_EQ(label.get<eng::Text>()->text(), "Rewarded Interstitial : IMPLEMENT YOUR REWARD HERE");
  EXPECT_TRUE(a.log.contains("IMPLEMENT YOUR REWARD HERE"));
  EXPECT_FALSE(ri.isShowingAd);
  EXPECT_EQ(ri._ad, nullptr);
  EXPECT_EQ(a.count("ads", "rewardedInterstitial.load"), 3u);
  for (const sdk::Record& r : a.records("ads", "rewardedInterstitial.load"))
    EXPECT_EQ(r.args["extras"], nlohmann::json({{"npa", "1"}}));  // no answer yet: not personalised

  a.runUntil([&] { return a.now() >= dismissed + 2.9; });
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  a.runFor(0.15);
  EXPECT_TRUE(AppOpenAdManager::_bShowOpenAppNow);
}

}  // namespace
}  // namespace ads_test
