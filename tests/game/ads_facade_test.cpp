// The ad facade: interstitials and rewarded ads from the primary network when it has one, otherwise
// from the mediation service, and the app-open flag around what goes to the mediation service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"
#include "game/ads/tarvo_ads_manager.h"

namespace ads_test {
namespace {

using game::AppOpenAdManager;

// The stack of the first scene, started and given time to initialise and load.
struct Started {
  explicit Started(AdsWorld& world) : a(world), net(a.addNet()), wrapper(a.addWrapper()) {
    a.add<game::My_AdsController>("Placements");
    a.addAppOpen();
    a.runFor(1.5);
  }
  AdsWorld& a;
  game::AdNetManager& net;
  game::AdsWrapper& wrapper;
};

TEST(AdFacade, PrimaryInterstitialIsShownWithoutAskingTheMediationService) {
  AdsWorld a;
  Started s(a);
  ASSERT_TRUE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  game::My_AdsController::Instance(a.w)->ON_PAUSE();
  EXPECT_EQ(a.count("ads", "interstitial.show"), 1u);
  EXPECT_EQ(a.count("mediation", "isInterstitialAvailable"), 0u);
  EXPECT_EQ(a.count("mediation", "showInterstitial"), 0u);
  EXPECT_TRUE(AppOpenAdManager::of(a.w)._bShowOpenAppNow) << "left to the primary client's opened event";
  a.step();
  EXPECT_FALSE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
}

// No primary interstitial: the mediation service shows under the caller's placeholder, the flag
// drops at once, and the primary client has started its own load. The closed mediation ad reloads
// under Default, and the flag comes back 3 s after it closed.
TEST(AdFacade, MediationInterstitialStandsInForTheMissingPrimaryOne) {
  AdsWorld a(R"({"formats": {"interstitial": {"fill": false}, "mediationInterstitial": {"autoClose": null}}})");
  Started s(a);
  const std::size_t primaryLoads = a.count("ads", "interstitial.load");
  game::My_AdsController::Instance(a.w)->ON_PAUSE();
  EXPECT_EQ(a.placeholders("showInterstitial"), (std::vector<std::string>{"OnPause"}));
  EXPECT_FALSE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  EXPECT_EQ(a.count("ads", "interstitial.load"), primaryLoads + 1);

  a.runFor(1.1);
  ASSERT_TRUE(a.sims.closeFullscreen());
  const std::size_t loadsBefore = a.count("mediation", "loadInterstitial");
  ASSERT_TRUE(a.runUntil([&] { return a.count("mediation", "interstitialClosed") == 1; }, 1));
  const double closed = a.now();
  a.step();
  EXPECT_EQ(a.placeholders("loadInterstitial").size(), loadsBefore + 1);
  EXPECT_EQ(a.placeholders("loadInterstitial").back(), "Default");
  EXPECT_EQ(a.count("mediation", "app.foreground"), 1u);
  EXPECT_EQ(a.count("ads", "appOpen.show"), 0u) << "the return from the mediation ad is no return to the game";

  a.runUntil([&] { return a.now() >= closed + 2.9; });
  EXPECT_FALSE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  a.runFor(0.15);
  EXPECT_TRUE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
}

TEST(AdFacade, NothingIsShownWhenTheMediationServiceIsNotReady) {
  AdsWorld a(R"({"mediation": {"initDelay": 100}, "formats": {"interstitial": {"fill": false}}})");
  Started s(a);
  a.log.clear();
  game::TarvoAdsManager::ShowInterstitialAd(a.w, sdk::Placeholder::OnSuccess);
  EXPECT_TRUE(a.log.contains(facadeLine("InterstitialAd Called")));
  EXPECT_TRUE(a.log.contains(facadeLine("Mediation is Not Initialized yet.")));
  EXPECT_EQ(a.count("mediation", "isInterstitialAvailable"), 0u);
  a.runFor(1);
  EXPECT_FALSE(a.sims.fullscreen());
  EXPECT_TRUE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
}

TEST(AdFacade, NeitherSideHasAnInterstitialSoTheMediationServiceIsAskedToLoad) {
  AdsWorld a(R"({"formats": {"interstitial": {"fill": false}, "mediationInterstitial": {"fill": false}}})");
  Started s(a);
  const std::size_t loads = a.count("mediation", "loadInterstitial");
  game::TarvoAdsManager::ShowInterstitialAd(a.w, sdk::Placeholder::MidScene1);
  EXPECT_EQ(a.placeholders("loadInterstitial").size(), loads + 1);
  EXPECT_EQ(a.placeholders("loadInterstitial").back(), "Default");
  EXPECT_EQ(a.count("mediation", "showInterstitial"), 0u);
  EXPECT_TRUE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
}

// A rewarded video through the mediation service: the wrapper's reward action runs once when it was
// watched to the end, the next video loads under Default, and the flag dropped at the show.
TEST(AdFacade, MediationRewardedVideoRewardsOnceAndReloads) {
  AdsWorld a(R"({"formats": {"rewarded": {"fill": false}, "mediationRewarded": {"autoClose": 2}}})");
  eng::Object& label = a.addLabel("Status");
  Started s(a);
  s.wrapper._txtStatus = eng::Ref(label);
  const std::size_t loads = a.count("mediation", "loadRewardedVideo");
  s.wrapper.ShowRewardedAd();
  EXPECT_EQ(a.placeholders("showRewardedVideo"), (std::vector<std::string>{"Default"}));
  EXPECT_FALSE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  ASSERT_TRUE(a.runUntil([&] { return a.count("mediation", "rewardedVideoClosed") == 1; }, 3));
  a.runFor(0.5);
  EXPECT_EQ(a.log.count("RewardedAdSuccessCalled"), 1u);
  EXPECT_EQ(label.get<eng::Text>()->text(), "Implement your reward here OR call from here");
  EXPECT_EQ(a.placeholders("loadRewardedVideo").size(), loads + 1);
  EXPECT_EQ(a.placeholders("loadRewardedVideo").back(), "Default");
}

TEST(AdFacade, RewardedRequestWithNothingAnywhereOnlyShowsTheNotice) {
  AdsWorld a(R"({"formats": {"rewarded": {"fill": false}, "mediationRewarded": {"fill": false}}})");
  eng::Object& label = a.addLabel("Status");
  Started s(a);
  s.wrapper._txtStatus = eng::Ref(label);
  const std::size_t primaryLoads = a.count("ads", "rewarded.load");
  s.wrapper.ShowRewardedAd();
  EXPECT_EQ(label.get<eng::Text>()->text(), "Show rewarded video not available popup");
  EXPECT_FALSE(a.log.contains(facadeLine("RewardedAd Called")));
  EXPECT_EQ(a.count("ads", "rewarded.load"), primaryLoads + 1) << "asking made the primary network load";
  EXPECT_EQ(a.count("mediation", "showRewardedVideo"), 0u);
  EXPECT_TRUE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
}

// A primary rewarded ad through the wrapper: the reward action runs in the frame loop, once.
TEST(AdFacade, PrimaryRewardedAdReachesTheWrappersRewardAction) {
  AdsWorld a(R"({"formats": {"rewarded": {"autoClose": 2}}})");
  eng::Object& label = a.addLabel("Status");
  Started s(a);
  s.wrapper._txtStatus = eng::Ref(label);
  s.wrapper.ShowRewardedAd();
  EXPECT_EQ(a.count("ads", "rewarded.show"), 1u);
  EXPECT_EQ(a.count("mediation", "showRewardedVideo"), 0u);
  EXPECT_FALSE(AppOpenAdManager::of(a.w)._bShowOpenAppNow);
  a.runFor(3);
  EXPECT_EQ(a.log.count("RewardedAdSuccessCalled"), 1u);
  EXPECT_EQ(label.get<eng::Text>()->text(), "Implement your reward here OR call from here");
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// A call into a service that throws leaves the stack as a failed call of that kind would: what the
// caller does next still happens, and nothing stays marked as loading.
TEST(AdFacadeThrowing, ALoadThatThrowsIsAFailedLoad) {
  {
    SCOPED_TRACE("the primary rewarded load at start");
    AdsWorld a(R"({"formats": {"rewarded": {"loadThrows": true}}})");
    auto& net = a.addNet();
    bool initialised = false;
    game::TarvoAdsManager::InitializeAds(a.w, true, [&] { initialised = true; });
    a.runFor(1);
    EXPECT_TRUE(initialised) << "the caller's callback runs";
    EXPECT_FALSE(net.isRewardedLoading);
    EXPECT_EQ(net.rewardedAd, nullptr);
    EXPECT_GE(a.count("ads", "interstitial.load"), 1u);
  }
  {
    SCOPED_TRACE("the mediation interstitial load on its initialisation");
    AdsWorld a(R"({"formats": {"mediationInterstitial": {"loadThrows": true}}})");
    a.addNet();
    game::TarvoAdsManager::InitializeAds(a.w, true, {});
    a.runFor(1);
    EXPECT_TRUE(game::TarvoAdsManager::IsInitialized(a.w));
    EXPECT_EQ(a.placeholders("loadRewardedVideo"), (std::vector<std::string>{"Default"}))
        << "the rewarded preload is still made";
  }
  {
    SCOPED_TRACE("a banner load");
    AdsWorld a(R"({"formats": {"banner": {"loadThrows": true}}})");
    Started s(a);
    s.wrapper.ShowBanner(sdk::AdSize::Banner, sdk::AdPosition::Top);
    a.runFor(1);
    EXPECT_EQ(s.wrapper._currentBanner, game::AdsWrapper::CurrentBanner::Smart) << "as after a failed load";
    EXPECT_FALSE(s.net.isBannerLoading);
    EXPECT_EQ(s.net.bannerView, nullptr);
    a.sims.config().format(sdk::AdFormat::Banner).loadThrows = false;
    s.wrapper.ShowBanner(sdk::AdSize::Banner, sdk::AdPosition::Top);
    a.runFor(1.5);
    EXPECT_EQ(a.sims.visibleBanners().size(), 1u) << "the next banner shows";
  }
}

}  // namespace
}  // namespace ads_test
