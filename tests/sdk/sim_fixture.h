#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/sim/sim_services.h"

namespace sdk_test {

// Simulated services with a game side that writes down every event it receives, in order, together with
// the app's background / foreground calls.
class SimTest : public ::testing::Test {
 public:
  explicit SimTest(sdk::SimConfig config = {}) : sims(std::move(config)) {
    sims.setLifecycleCallback([this](bool bg) { seen.push_back(bg ? "background" : "foreground"); });
  }

  void at(double t) { sims.pump(t); }
  std::vector<std::string> take() { return std::exchange(seen, {}); }

  void watch(sdk::InterstitialAd& ad) {
    ad.loaded.add([this] { seen.push_back("loaded"); });
    ad.failedToLoad.add([this](const sdk::AdError& e) { seen.push_back("failedToLoad:" + e.message); });
    ad.opening.add([this] { seen.push_back("opening"); });
    ad.closed.add([this] { seen.push_back("closed"); });
  }
  void watch(sdk::BannerView& ad) {
    ad.loaded.add([this] { seen.push_back("loaded"); });
    ad.failedToLoad.add([this](const sdk::AdError& e) { seen.push_back("failedToLoad:" + e.message); });
  }
  void watch(sdk::RewardedAd& ad) {
    ad.loaded.add([this] { seen.push_back("loaded"); });
    ad.failedToLoad.add([this](const sdk::AdError& e) { seen.push_back("failedToLoad:" + e.message); });
    ad.opening.add([this] { seen.push_back("opening"); });
    ad.failedToShow.add([this](const sdk::AdError& e) { seen.push_back("failedToShow:" + e.message); });
    ad.earnedReward.add([this](const sdk::Reward& r) { seen.push_back("earnedReward:" + r.type); });
    ad.closed.add([this] { seen.push_back("closed"); });
  }
  void watch(sdk::AppOpenAd& ad) {
    ad.presented.add([this] { seen.push_back("presented"); });
    ad.impressionRecorded.add([this] { seen.push_back("impressionRecorded"); });
    ad.paid.add([this](const sdk::AdValue& v) { seen.push_back("paid:" + v.currencyCode); });
    ad.failedToPresent.add([this](const sdk::AdError& e) { seen.push_back("failedToPresent:" + e.message); });
    ad.dismissed.add([this] { seen.push_back("dismissed"); });
  }

  // An interstitial loaded and delivered by the time this returns (at `t` + its latency).
  std::unique_ptr<sdk::InterstitialAd> loadedInterstitial(const std::string& unit, double& t) {
    auto ad = sims.ads().createInterstitial(unit);
    watch(*ad);
    ad->load(sdk::AdRequest::Builder().build());
    t += sims.config().behaviour(sdk::AdFormat::Interstitial, unit).latency;
    at(t);
    EXPECT_TRUE(ad->isLoaded());
    take();
    return ad;
  }
  std::unique_ptr<sdk::RewardedAd> loadedRewarded(const std::string& unit, double& t) {
    auto ad = sims.ads().createRewarded(unit);
    watch(*ad);
    ad->load(sdk::AdRequest::Builder().build());
    t += sims.config().behaviour(sdk::AdFormat::Rewarded, unit).latency;
    at(t);
    EXPECT_TRUE(ad->isLoaded());
    take();
    return ad;
  }

  sdk::SimServices sims;
  std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

}  // namespace sdk_test
