// The primary ad network client: the walk through each format's identifiers, in-flight loads, the
// reward hand-off in the frame loop, the consent extra, banners hidden while they load, and what it
// does before the network is ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ads_fixture.h"

namespace ads_test {
namespace {

using game::AdNetManager;

// One format of the client, as the fall-through sees it.
struct Format {
  const char* name;  // also the simulation's record prefix
  std::vector<std::string> AdNetManager::*ids;
  // The format's loading flag and list position (the banners' are their slots', under the old names).
  bool& (*loading)(AdNetManager&);
  int& (*index)(AdNetManager&);
  // Starts a fresh load the way the game does (an availability check, or a banner show).
  std::function<void(AdNetManager&)> fresh;
  bool loadsAtInit;      // initialisation starts its first load
  const char* failLine;  // the client's line for a failed load, before the message
};

void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

const Format kFormats[] = {
    {"interstitial", &AdNetManager::interID,
     [](AdNetManager& m) -> bool& { return m.isInterLoading; },
     [](AdNetManager& m) -> int& { return m.interIndex; },
     [](AdNetManager& m) { m.isInterstitialAdAvailable(); }, true,
     "HandleFailedToReceiveInterstitialAd event received with message: "},
    {"rewarded", &AdNetManager::rewardedID,
     [](AdNetManager& m) -> bool& { return m.isRewardedLoading; },
     [](AdNetManager& m) -> int& { return m.rewardedIndex; },
     [](AdNetManager& m) { m.isRewardedAdAvailable(); }, true,
     "HandleRewardedAdFailedToLoad event received with message: "},
    {"banner", &AdNetManager::bannerID,
     [](AdNetManager& m) -> bool& { return m.isBannerLoading; },
     [](AdNetManager& m) -> int& { return m.bannerIndex; },
     [](AdNetManager& m) { m.ShowBannerAd(sdk::AdSize::Banner, sdk::AdPosition::Bottom); }, false,
     "HandleFailedToReceiveBannerAd event received with message: "},
    {"largeBanner", &AdNetManager::BigBannerID,
     [](AdNetManager& m) -> bool& { return m.isBigBannerLoading; },
     [](AdNetManager& m) -> int& { return m.BigBannerIndex; },
     [](AdNetManager& m) { m.ShowLargeBannerAd(sdk::AdSize::MediumRectangle, sdk::AdPosition::Bottom); }, false,
     "HandleFailedToReceiveLargeBannerAd event received with message: "},
};

// An initialised client on its own (no wrapper).
AdNetManager& readyNet(AdsWorld& a, const std::function<void(AdNetManager&)>& setUp = {}, bool consent = false) {
  AdNetManager& net = a.addNet(setUp);
  a.step();
  net.initializeAds(consent, {});
  EXPECT_TRUE(a.runUntil([&] { return net.IsInitialized(); }, 1));
  return net;
}

class FallThrough : public ::testing::TestWithParam<std::tuple<Format, bool>> {};

// Three identifiers, the first two failing: the loads go to entries 0, 1, 2, each started the moment
// the one before failed. The third decides: loaded, or the walk ends with the flag clear and the index
// on the last entry, nothing more is tried, and the next fresh load starts over at entry 0.
TEST_P(FallThrough, WalksTheListOnceThenStartsOverOnTheNextFreshLoad) {
  // Named copies, not a structured binding: the lambdas below capture them.
  const auto& f = std::get<0>(GetParam());
  const bool lastFills = std::get<1>(GetParam());
  const std::string u0 = std::string(f.name) + "-0", u1 = std::string(f.name) + "-1", u2 = std::string(f.name) + "-2";
  AdsWorld a(R"({"units": {")" + u0 + R"(": {"fill": false, "error": "no fill 0"}, ")" + u1 +
             R"(": {"fill": false, "error": "no fill 1"}, ")" + u2 + R"(": {"fill": )" +
             (lastFills ? "true" : "false") + "}}}");
  AdNetManager& net = readyNet(a, [&](AdNetManager& m) { m.*f.ids = {u0, u1, u2}; });
  const std::string load = std::string(f.name) + ".load";
  if (!f.loadsAtInit) f.fresh(net);
  ASSERT_TRUE(f.loading(net));

  ASSERT_TRUE(a.runUntil([&] { return !(f.loading(net)); }, 5));
  EXPECT_EQ(a.units(load), (std::vector<std::string>{u0, u1, u2}));
  const auto loads = a.records("ads", load);
  const auto failures = a.records("ads", std::string(f.name) + ".failedToLoad");
  ASSERT_GE(failures.size(), 2u);
  EXPECT_DOUBLE_EQ(loads[1].time, failures[0].time);
  EXPECT_DOUBLE_EQ(loads[2].time, failures[1].time);
  EXPECT_EQ(f.index(net), 2);
  EXPECT_TRUE(a.log.contains(netLine(std::string(f.failLine) + "no fill 0")));
  EXPECT_TRUE(a.log.contains(netLine(std::string(f.failLine) + "no fill 1")));

  // Banners keep the size and position of the first request down the list.
  for (const sdk::Record& r : a.records("ads", std::string(f.name) + ".create")) {
    if (!r.args.contains("size")) continue;
    EXPECT_EQ(r.args["size"]["width"], f.ids == &AdNetManager::bannerID ? 320 : 300);
    EXPECT_EQ(r.args["position"], "Bottom");
  }

  a.runFor(2);
  EXPECT_EQ(a.count("ads", load), 3u) << "nothing is retried by itself";
  f.fresh(net);
  if (lastFills && f.ids != &AdNetManager::bannerID && f.ids != &AdNetManager::BigBannerID) {
    EXPECT_EQ(a.count("ads", load), 3u) << "a loaded ad is available; no new load";
  } else {
    EXPECT_EQ(a.units(load).back(), u0);
    EXPECT_EQ(f.index(net), 0);
    EXPECT_TRUE(f.loading(net));
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, FallThrough, ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_LastFills" : "_AllFail");
                         });

TEST(AdNetManager, SingleIdentifierFailureClearsTheFlagAndTheNextLoadTriesItAgain) {
  AdsWorld a(R"({"formats": {"interstitial": {"fill": false}}})");
  AdNetManager& net = readyNet(a);
  ASSERT_TRUE(a.runUntil([&] { return !net.isInterLoading; }, 2));
  EXPECT_EQ(a.count("ads", "interstitial.load"), 1u);
  EXPECT_FALSE(net.isInterstitialAdAvailable());
  EXPECT_EQ(a.units("interstitial.load"), (std::vector<std::string>{"inter-1", "inter-1"}));
}

// While a load of a format is in flight, further requests of that format start nothing; once the
// load has arrived, asking finds the ad.
TEST(AdNetManager, RequestsWhileALoadIsInFlightStartNothing) {
  AdsWorld a(R"({"formats": {"interstitial": {"latency": 1}, "rewarded": {"latency": 1}, "banner": {"latency": 1}}})");
  AdNetManager& net = readyNet(a);
  ASSERT_TRUE(net.isInterLoading);
  ASSERT_TRUE(net.isRewardedLoading);

  EXPECT_FALSE(net.isInterstitialAdAvailable());
  net.ShowInterstitialAd();
  EXPECT_FALSE(net.isRewardedAdAvailable());
  net.ShowBannerAd(sdk::AdSize::Banner, sdk::AdPosition::Top);
  net.ShowBannerAd(sdk::AdSize::Banner, sdk::AdPosition::Top);
  a.runFor(0.5);
  EXPECT_FALSE(net.isInterstitialAdAvailable());
  EXPECT_EQ(a.count("ads", "interstitial.create"), 1u);
  EXPECT_EQ(a.count("ads", "rewarded.create"), 1u);
  EXPECT_EQ(a.count("ads", "banner.create"), 1u);
  EXPECT_EQ(a.count("ads", "interstitial.show"), 0u);

  ASSERT_TRUE(a.runUntil([&] { return !net.isInterLoading && !net.isRewardedLoading; }, 2));
  EXPECT_TRUE(net.isInterstitialAdAvailable());
  EXPECT_TRUE(net.isRewardedAdAvailable());
  EXPECT_EQ(a.count("ads", "interstitial.create"), 1u);
}

class RewardHandOff : public ::testing::TestWithParam<bool> {};

// An earned reward reaches the callback on the frame after the network reports it, once, and the
// next rewarded ad starts loading then. Closed without a reward: no callback and no reload. Either
// way the app-open flag is cleared at the opening and set again 3 s after the close.
TEST_P(RewardHandOff, RewardGoesToTheCallbackOnTheNextFrameOnce) {
  const bool watched = GetParam();
  AdsWorld a(std::string(R"({"formats": {"rewarded": {"autoClose": 1.5, "watchToEnd": )") +
             (watched ? "true" : "false") + "}}}");
  game::AppOpenAdManager::of(a.w)._bShowOpenAppNow = true;
  AdNetManager& net = readyNet(a);
  ASSERT_TRUE(a.runUntil([&] { return !net.isRewardedLoading; }, 2));
  int first = 0, second = 0;
  net.RewardHandle = [&] { ++first; };
  net.ShowRewardedAd([&] { ++second; });
  ASSERT_TRUE(a.runUntilLogged(netLine("HandleRewardedAdOpening event received"), 1));
  EXPECT_FALSE(game::AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  const std::size_t creates = a.count("ads", "rewarded.create");

  // Pump and frame by hand to see the moment between the report and the hand-over.
  bool reported = false;
  for (int i = 0; i < 400 && !a.log.contains(netLine("HandleRewardedAdClosed event received")); ++i) {
    a.sims.pump(a.now());
    if (net.isRewarded) {
      reported = true;
      EXPECT_EQ(second, 0) << "not inside the network's event";
    }
    a.w.frame(kStep);
    if (reported) break;
  }
  EXPECT_EQ(reported, watched);
  a.runFor(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, watched ? 1 : 0);
  EXPECT_EQ(a.count("ads", "rewarded.create"), creates + (watched ? 1 : 0));
  EXPECT_EQ(a.log.count(netLine("Giving Reward")), watched ? 1u : 0u);

  const std::optional<double> closed = a.when(netLine("HandleRewardedAdClosed event received"));
  ASSERT_TRUE(closed);
  a.runUntil([&] { return a.now() >= *closed + 2.9; });
  EXPECT_FALSE(game::AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  a.runFor(0.15);
  EXPECT_TRUE(game::AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  EXPECT_EQ(second, watched ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Watched, RewardHandOff, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WatchedToTheEnd" : "ClosedEarly"; });

// The "npa" extra follows the consent the client was initialised with, on every format's request.
TEST(AdNetManager, EveryRequestCarriesTheConsentExtra) {
  for (const bool consent : {false, true}) {
    SCOPED_TRACE(consent ? "consent" : "no consent");
    AdsWorld a;
    AdNetManager& net = readyNet(a, {}, consent);
    net.ShowBannerAd(sdk::AdSize::Banner, sdk::AdPosition::Top);
    net.ShowLargeBannerAd(sdk::AdSize::MediumRectangle, sdk::AdPosition::Top);
    for (const char* load : {"interstitial.load", "rewarded.load", "banner.load", "largeBanner.load"}) {
      const auto records = a.records("ads", load);
      ASSERT_EQ(records.size(), 1u) << load;
      EXPECT_EQ(records[0].args["extras"], nlohmann::json({{"npa", consent ? "0" : "1"}})) << load;
    }
  }
}

// Hiding a banner whose load is still in flight cuts the load short; the format must still take the
// next show request (otherwise the banner would be gone for the rest of the run).
TEST(AdNetManager, BannerHiddenWhileLoadingCanBeShownAgain) {
  struct Case {
    const char* format;
    sdk::AdSize size;
    std::function<void(AdNetManager&)> show, hide;
    bool& (*loading)(AdNetManager&);
  };
  const Case cases[] = {
      {"banner", sdk::AdSize::Banner, [](AdNetManager& m) { m.ShowBannerAd(sdk::AdSize::Banner, sdk::AdPosition::Top); },
       [](AdNetManager& m) { m.HideBannerAd(); },
       [](AdNetManager& m) -> bool& { return m.isBannerLoading; }},
      {"largeBanner", sdk::AdSize::MediumRectangle,
       [](AdNetManager& m) { m.ShowLargeBannerAd(sdk::AdSize::MediumRectangle, sdk::AdPosition::Top); },
       [](AdNetManager& m) { m.HideLargeBannerAd(); }, [](AdNetManager& m) -> bool& { return m.isBigBannerLoading; }},
      {"largeBanner", sdk::AdSize::MediumRectangle,
       [](AdNetManager& m) { m.ShowLargeBannerAd(sdk::AdSize::MediumRectangle, sdk::AdPosition::Top); },
       [](AdNetManager& m) { m.HideAllBannerAds(); }, [](AdNetManager& m) -> bool& { return m.isBigBannerLoading; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    AdsWorld a;
    AdNetManager& net = readyNet(a);
    c.show(net);
    a.runFor(0.1);
    c.hide(net);
    EXPECT_FALSE(c.loading(net));
    a.runFor(1);
    EXPECT_TRUE(a.sims.visibleBanners().empty());
    EXPECT_EQ(a.count("ads", std::string(c.format) + ".loaded"), 0u);

    c.show(net);
    EXPECT_EQ(a.count("ads", std::string(c.format) + ".create"), 2u);
    a.runFor(1);
    ASSERT_EQ(a.sims.visibleBanners().size(), 1u);
    EXPECT_EQ(a.sims.visibleBanners()[0].size, c.size);
    EXPECT_FALSE(c.loading(net));
  }
}

// Before the network is ready every operation writes its one line and asks nothing of the network;
// the hides stay silent.
TEST(AdNetManager, BeforeInitialisationOperationsOnlyLogTheirLine) {
  AdsWorld a;
  AdNetManager& net = a.addNet();
  a.step();
  struct Row {
    const char* line;  // empty: no line at all
    std::function<void()> op;
  };
  int called = 0;
  const Row rows[] = {
      {"InterstitialShow! AdNet is Not Initialized yet.", [&] { net.ShowInterstitialAd(); }},
      {"isInterstitialAvailable! AdNet is Not Initialized yet.", [&] { EXPECT_FALSE(net.isInterstitialAdAvailable()); }},
      {"BannerShow! AdNet is Not Initialized yet.", [&] { net.ShowBannerAd(sdk::AdSize::Banner, sdk::AdPosition::Top); }},
      {"LargeBannerShow! AdNet is Not Initialized yet.",
       [&] { net.ShowLargeBannerAd(sdk::AdSize::MediumRectangle, sdk::AdPosition::Top); }},
      {"RewardedLoad! AdNet is Not Initialized yet.", [&] { net.LoadRewardedAd(); }},
      {"RewardedLoad! AdNet is Not Initialized yet.", [&] { net.LoadRewardedAd(1); }},
      {"RewardedShow! AdNet is Not Initialized yet.", [&] { net.ShowRewardedAd([&] { ++called; }); }},
      {"RewaredAvailable! AdNet is Not Initialized yet.", [&] { EXPECT_FALSE(net.isRewardedAdAvailable()); }},
      {"", [&] { net.HideBannerAd(); }},
      {"", [&] { net.HideLargeBannerAd(); }},
      {"", [&] { net.HideAllBannerAds(); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    a.log.clear();
    r.op();
    std::vector<std::string> lines;
    for (const auto& l : a.log.lines()) lines.emplace_back(l.text);
    EXPECT_EQ(lines, std::string(r.line).empty() ? std::vector<std::string>{} : std::vector<std::string>{netLine(r.line)});
  }
  a.runFor(1);
  EXPECT_TRUE(a.sims.records().empty());
  EXPECT_EQ(called, 0);
}

// Asking for a rewarded ad with none loaded tells the wrapper, starts a load and keeps the earlier
// reward callback.
TEST(AdNetManager, RewardedRequestWithNothingLoadedTellsTheWrapper) {
  AdsWorld a(R"({"formats": {"rewarded": {"fill": false}}})");
  AdNetManager& net = a.addNet();
  a.addWrapper();
  ASSERT_TRUE(a.runUntil([&] { return net.IsInitialized() && !net.isRewardedLoading; }, 2));
  const std::string notice = "rewarded ad not available, show UI accordingly";
  EXPECT_EQ(a.log.count(notice), 1u) << "the failed load tells it too";
  int earlier = 0;
  net.RewardHandle = [&] { ++earlier; };
  net.ShowRewardedAd([] { FAIL() << "never shown"; });
  EXPECT_EQ(a.log.count(notice), 2u);
  EXPECT_EQ(a.count("ads", "rewarded.load"), 2u);
  ASSERT_TRUE(net.RewardHandle);
  net.RewardHandle();
  EXPECT_EQ(earlier, 1);
}

// The guarded calls: an exception from the network is written as the call's own line followed by its
// text, and the client goes on as it was at the throw (nothing opens, the flag of a load that never
// started stays clear, a banner whose show threw still counts as loading).
TEST(AdNetManager, NetworkExceptionsInGuardedCallsAreLoggedWithTheirOwnLine) {
  struct Row {
    const char* config;
    const char* line;  // after the prefix
    std::function<void(AdsWorld&, AdNetManager&)> op;
    std::function<void(AdsWorld&, AdNetManager&)> after;
  };
  const auto loaded = [](AdsWorld& a, AdNetManager& m) {
    EXPECT_TRUE(a.runUntil([&] { return !m.isInterLoading && !m.isRewardedLoading; }, 2));
  };
  const Row rows[] = {
      {R"({"formats": {"interstitial": {"loadThrows": true}}})",
       "InterstitialAd Load Failed with errorr: simulated interstitial load exception (unit inter-1)",
       [](AdsWorld&, AdNetManager&) {},  // initialisation starts the load
       [](AdsWorld&, AdNetManager& m) {
         EXPECT_FALSE(m.isInterLoading);
         EXPECT_TRUE(m.isRewardedLoading) << "the rewarded load of the initialisation still starts";
       }},
      {R"({"formats": {"interstitial": {"showThrows": true}}})",
       "InterstitialShow Failed! simulated interstitial show exception (unit inter-1)",
       [=](AdsWorld& a, AdNetManager& m) {
         loaded(a, m);
         m.ShowInterstitialAd();
       },
       [](AdsWorld& a, AdNetManager&) { EXPECT_EQ(a.count("ads", "interstitial.opening"), 0u); }},
      {R"({"formats": {"banner": {"showThrows": true}}})", "BannerShow! simulated banner show exception (unit banner-1)",
       [](AdsWorld&, AdNetManager& m) { m.ShowBannerAd(sdk::AdSize::Banner, sdk::AdPosition::Top); },
       [](AdsWorld& a, AdNetManager& m) {
         EXPECT_TRUE(m.isBannerLoading);
         EXPECT_EQ(a.count("ads", "banner.load"), 1u);
         EXPECT_TRUE(a.log.contains("===================Banner Request=================="));
         EXPECT_FALSE(a.log.contains("<color"));  // the other engine's markup is not logged
       }},
      {R"({"formats": {"largeBanner": {"showThrows": true}}})",
       "LargebannerShow! simulated largeBanner show exception (unit big-1)",
       [](AdsWorld&, AdNetManager& m) { m.ShowLargeBannerAd(sdk::AdSize::MediumRectangle, sdk::AdPosition::Top); },
       [](AdsWorld& a, AdNetManager& m) {
         EXPECT_TRUE(m.isBigBannerLoading);
         EXPECT_TRUE(a.log.contains(
             "===================Large Rectangele Banner Request=================="));
       }},
      {R"({"formats": {"rewarded": {"showThrows": true}}})",
       "RewardedVideoShow! simulated rewarded show exception (unit rewarded-1)",
       [=](AdsWorld& a, AdNetManager& m) {
         loaded(a, m);
         m.ShowRewardedAd([] { FAIL() << "never shown"; });
       },
       [](AdsWorld& a, AdNetManager&) {
         EXPECT_EQ(a.count("ads", "rewarded.opening"), 0u);
         EXPECT_FALSE(a.log.contains("rewarded ad not available, show UI accordingly"));
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    AdsWorld a(r.config);
    game::AppOpenAdManager::of(a.w)._bShowOpenAppNow = true;
    AdNetManager& net = readyNet(a);
    r.op(a, net);
    EXPECT_EQ(a.log.count(netLine(r.line)), 1u);
    r.after(a, net);
    a.runFor(0.5);
    EXPECT_EQ(a.log.count(netLine(r.line)), 1u);
    EXPECT_TRUE(game::AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  }
}

// A rewarded ad that fails to load or to show: the client writes its line and the plain line, only then
// tells the wrapper, and sets the app-open flag again 3 s of game time later.
TEST(AdNetManager, RewardedFailuresTellTheWrapperAfterTheirLinesAndFreeTheFlagLater) {
  struct Row {
    const char* config;
    std::vector<std::string> lines;  // in this order, one after the other
    bool show;                       // the failure comes from a show
  };
  const std::string notice = "rewarded ad not available, show UI accordingly";
  const Row rows[] = {
      {R"({"formats": {"rewarded": {"fill": false, "error": "gone"}}})",
       {netLine("HandleRewardedAdFailedToLoad event received with message: gone"), "rewarded ad failed", notice},
       false},
      {R"({"formats": {"rewarded": {"showError": "broken"}}})",
       {netLine("HandleRewardedAdFailedToShow event received with message: broken"), "HandleRewardedAdFailedToShow",
        notice},
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lines[0]);
    AdsWorld a(r.config);
    AdNetManager& net = a.addNet();
    a.addWrapper();
    ASSERT_TRUE(a.runUntil([&] { return net.IsInitialized() && !net.isRewardedLoading; }, 2));
    if (r.show) {
      net.ShowRewardedAd([] { FAIL() << "never shown"; });
      ASSERT_TRUE(a.runUntilLogged(r.lines[0], 1));
    }
    game::AppOpenAdManager::of(a.w)._bShowOpenAppNow = false;
    std::vector<std::string> lines;
    for (const auto& l : a.log.lines()) lines.emplace_back(l.text);
    const auto first = std::find(lines.begin(), lines.end(), r.lines[0]);
    ASSERT_NE(first, lines.end());
    ASSERT_GE(static_cast<std::size_t>(lines.end() - first), r.lines.size());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(r.lines.size())), r.lines);

    const std::optional<double> failed = a.when(r.lines[0]);
    ASSERT_TRUE(failed);
    a.runUntil([&] { return a.now() >= *failed + 2.9; });
    EXPECT_FALSE(game::AppOpenAdManager::of(a.w)._bShowOpenAppNow);
    a.runFor(0.15);
    EXPECT_TRUE(game::AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  }
}

}  // namespace
}  // namespace ads_test
