// Full-screen ads cover the game: the app goes to the background and back, the close control, closing by
// tap and by itself, rewards before the close, one ad at a time.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "sim_fixture.h"

namespace sdk_test {
namespace {

using sdk::AdFormat;

TEST_F(SimTest, ShownInterstitialCoversTheGameUntilItsCloseControlIsTapped) {
  double t = 1.0;
  auto ad = loadedInterstitial("inter-1", t);
  ad->show();
  EXPECT_EQ(take(), Seen{}) << "delivered inside show()";
  EXPECT_FALSE(ad->isLoaded()) << "a shown ad is used up";
  auto up = sims.fullscreen();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->format, AdFormat::Interstitial);
  EXPECT_EQ(up->unitId, "inter-1");
  EXPECT_DOUBLE_EQ(up->shownAt, t);
  EXPECT_FALSE(up->closeVisible);

  at(t);
  EXPECT_EQ(take(), (Seen{"opening", "background"}));

  at(t + 0.5);
  EXPECT_FALSE(sims.closeFullscreen()) << "the close control is not visible yet";
  EXPECT_TRUE(sims.fullscreen());
  at(t + 1.0);
  EXPECT_TRUE(sims.fullscreen()->closeVisible);
  EXPECT_TRUE(sims.closeFullscreen());
  EXPECT_FALSE(sims.fullscreen());
  EXPECT_EQ(take(), Seen{}) << "delivered inside closeFullscreen()";
  at(t + 1.0);
  EXPECT_EQ(take(), (Seen{"foreground", "closed"})) << "the app resumes, then the closed event arrives";

  EXPECT_FALSE(sims.closeFullscreen()) << "nothing left to close";
  ad->show();  // used up: nothing happens
  at(t + 2.0);
  EXPECT_EQ(take(), Seen{});
  EXPECT_FALSE(sims.fullscreen());
}

struct AutoCloseCase {
  const char* json;                // the rewarded format's autoClose
  std::optional<double> closesAt;  // seconds after the show
};

void PrintTo(const AutoCloseCase& c, std::ostream* os) { *os << "autoClose " << (c.json ? c.json : "default"); }

class SimAutoClose : public SimTest, public ::testing::WithParamInterface<AutoCloseCase> {};

TEST_P(SimAutoClose, FullScreenAdClosesByItselfAfterItsAutoCloseSeconds) {
  if (GetParam().json) sims.config().setUnit("r", {{"autoClose", nlohmann::json::parse(GetParam().json)}});
  double t = 0;
  auto ad = loadedRewarded("r", t);
  ad->show();
  at(t);
  take();
  if (!GetParam().closesAt) {
    at(t + 10000);
    EXPECT_TRUE(sims.fullscreen());
    return;
  }
  const double closeAt = t + *GetParam().closesAt;
  at(closeAt - 0.01);
  EXPECT_TRUE(sims.fullscreen());
  at(closeAt);
  EXPECT_FALSE(sims.fullscreen());
  at(closeAt + 0.01);
  EXPECT_EQ(take(), (Seen{"earnedReward:reward", "foreground", "closed"}));
}

INSTANTIATE_TEST_SUITE_P(Values, SimAutoClose,
                         ::testing::Values(AutoCloseCase{nullptr, 5.0}, AutoCloseCase{"2", 2.0},
                                           AutoCloseCase{"0", std::nullopt}, AutoCloseCase{"null", std::nullopt}));

TEST_F(SimTest, RewardArrivesBeforeTheAppResumesAndBeforeTheClose) {
  double t = 0;
  auto watched = loadedRewarded("watched", t);
  watched->show();
  at(t + 1);
  sims.closeFullscreen();
  at(t + 1);
  EXPECT_EQ(take(), (Seen{"opening", "background", "earnedReward:reward", "foreground", "closed"}));
  t += 1;

  sims.config().setUnit("skipped", {{"watchToEnd", false}});
  auto skipped = loadedRewarded("skipped", t);
  skipped->show();
  at(t + 1);
  sims.closeFullscreen();
  at(t + 1);
  EXPECT_EQ(take(), (Seen{"opening", "background", "foreground", "closed"}));
}

TEST_F(SimTest, RewardedInterstitialHandsItsRewardToTheShowCallbackBeforeDismissed) {
  std::unique_ptr<sdk::RewardedInterstitialAd> ad;
  sims.ads().loadRewardedInterstitial("ri", sdk::AdRequest::Builder().build(),
                                      [&](sdk::LoadResult<sdk::RewardedInterstitialAd> r) { ad = std::move(r.ad); });
  at(0.5);
  ASSERT_TRUE(ad);
  ad->presented.add([this] { seen.push_back("presented"); });
  ad->dismissed.add([this] { seen.push_back("dismissed"); });
  ad->show([this](const sdk::Reward& r) { seen.push_back("reward:" + std::to_string(static_cast<int>(r.amount))); });
  at(1.5);
  sims.closeFullscreen();
  at(1.5);
  EXPECT_EQ(take(), (Seen{"presented", "background", "reward:1", "foreground", "dismissed"}));
}

TEST_F(SimTest, AppOpenAdPresentsRecordsItsImpressionAndPaysBeforeTheAppGoesToTheBackground) {
  std::unique_ptr<sdk::AppOpenAd> ad;
  sims.ads().loadAppOpen("ao", sdk::ScreenOrientation::Portrait, sdk::AdRequest::Builder().build(),
                         [&](sdk::LoadResult<sdk::AppOpenAd> r) { ad = std::move(r.ad); });
  at(0.5);
  ASSERT_TRUE(ad);
  watch(*ad);
  // The game lets go of the ad inside its own dismissed handler.
  ad->dismissed.add([&] { ad.reset(); });
  ad->show();
  at(0.5);
  EXPECT_EQ(take(), (Seen{"presented", "impressionRecorded", "paid:USD", "background"}));
  at(1.5);
  sims.closeFullscreen();
  at(1.5);
  EXPECT_EQ(take(), (Seen{"foreground", "dismissed"}));
  EXPECT_FALSE(ad);
}

TEST_F(SimTest, OnlyOneFullScreenAdAtATime) {
  double t = 0;
  auto first = loadedInterstitial("first", t);
  auto second = loadedInterstitial("second", t);
  auto rewarded = loadedRewarded("rewarded", t);
  std::unique_ptr<sdk::AppOpenAd> appOpen;
  sims.ads().loadAppOpen("ao", sdk::ScreenOrientation::Portrait, sdk::AdRequest::Builder().build(),
                         [&](sdk::LoadResult<sdk::AppOpenAd> r) { appOpen = std::move(r.ad); });
  t += 0.5;
  at(t);
  ASSERT_TRUE(appOpen);
  watch(*appOpen);

  first->show();
  at(t);
  take();
  second->show();
  rewarded->show();
  appOpen->show();
  at(t);
  EXPECT_EQ(take(), (Seen{"failedToShow:Another full-screen ad is showing.",
                          "failedToPresent:Another full-screen ad is showing."}));
  EXPECT_EQ(sims.fullscreen()->unitId, "first");
  EXPECT_TRUE(second->isLoaded()) << "a refused show does not use the ad up";
  EXPECT_EQ(sims.count("ads", "interstitial.showIgnored"), 1u);
}

TEST_F(SimTest, ConfiguredShowFailureReportsItsMessageAndCoversNothing) {
  double t = 0;
  sims.config().format(AdFormat::Rewarded).showError = "Ad expired.";
  auto ad = loadedRewarded("r", t);
  ad->show();
  at(t);
  EXPECT_EQ(take(), Seen{"failedToShow:Ad expired."});
  EXPECT_FALSE(sims.fullscreen());
  ad->show();  // nothing loaded any more
  at(t);
  EXPECT_EQ(take(), Seen{"failedToShow:The ad is not ready."});
}

TEST_F(SimTest, AdDestroyedWhileUpDeliversNothingMoreButTheAppStillReturns) {
  double t = 0;
  auto ad = loadedRewarded("r", t);
  ad->show();
  at(t);
  take();
  ad->destroy();
  at(t + 1);
  EXPECT_TRUE(sims.closeFullscreen());
  at(t + 1);
  EXPECT_EQ(take(), Seen{"foreground"});
}

TEST_F(SimTest, MediationServesItsAdsOnceInitialisedAndReportsThePlaceholderOfTheShow) {
  using sdk::Placeholder;
  auto& m = sims.mediation();
  m.initSuccess.add([&] { seen.push_back("initSuccess"); });
  m.interstitialClosed.add([&](Placeholder p) { seen.push_back("interstitialClosed:" + std::string(name(p))); });
  m.rewardedVideoCompleted.add([&](Placeholder p) { seen.push_back("completed:" + std::string(name(p))); });
  m.rewardedVideoClosed.add([&](Placeholder p) { seen.push_back("rewardedClosed:" + std::string(name(p))); });

  m.loadInterstitial(Placeholder::Default);  // before init: ignored
  m.init(false);
  EXPECT_FALSE(m.isInitialized());
  at(0.2);
  EXPECT_TRUE(m.isInitialized());
  EXPECT_EQ(take(), Seen{"initSuccess"});
  at(1.0);
  EXPECT_FALSE(m.isInterstitialAvailable(Placeholder::Default)) << "the load before init was dropped";

  m.loadInterstitial(Placeholder::Default);
  m.loadRewardedVideo(Placeholder::Default);
  at(1.49);
  EXPECT_FALSE(m.isInterstitialAvailable(Placeholder::Default));
  at(1.5);
  ASSERT_TRUE(m.isInterstitialAvailable(Placeholder::Default));
  ASSERT_TRUE(m.isRewardedVideoAvailable(Placeholder::Default));

  m.showInterstitial(Placeholder::OnPause);
  EXPECT_FALSE(m.isInterstitialAvailable(Placeholder::Default));
  ASSERT_TRUE(sims.fullscreen());
  EXPECT_EQ(sims.fullscreen()->format, sdk::AdFormat::MediationInterstitial);
  EXPECT_EQ(sims.fullscreen()->unitId, "OnPause");
  at(2.5);
  sims.closeFullscreen();
  at(2.5);
  EXPECT_EQ(take(), (Seen{"background", "foreground", "interstitialClosed:OnPause"}));

  m.showRewardedVideo(Placeholder::Default);
  at(3.5);
  sims.closeFullscreen();
  at(3.5);
  EXPECT_EQ(take(), (Seen{"background", "completed:Default", "foreground", "rewardedClosed:Default"}));
  EXPECT_EQ(sims.recordsNamed("mediation", "init")[0].args.at("consent"), false);
}

TEST_F(SimTest, MediationLoadThatDoesNotFillLeavesNothingAvailable) {
  sims.config().format(AdFormat::MediationRewarded).fill = false;
  auto& m = sims.mediation();
  m.init(true);
  at(0.2);
  m.loadRewardedVideo(sdk::Placeholder::Default);
  at(5);
  EXPECT_FALSE(m.isRewardedVideoAvailable(sdk::Placeholder::Default));
  m.showRewardedVideo(sdk::Placeholder::Default);
  at(6);
  EXPECT_FALSE(sims.fullscreen());
  EXPECT_EQ(take(), Seen{});
}

}  // namespace
}  // namespace sdk_test
