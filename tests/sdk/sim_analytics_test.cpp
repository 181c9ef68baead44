// The analytics service: its dependency check and the events it receives, in memory and in the data dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim_fixture.h"
#include "support/temp_dir.h"

namespace sdk_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}


class SimDependencyCheck : public ::testing::TestWithParam<sdk::DependencyStatus> {};

TEST_P(SimDependencyCheck, CompletesWithTheConfiguredStatusAfterTheDelay) {
  sdk::SimConfig config;
  config.analyticsStatus = GetParam();
  config.analyticsDelay = 0.3;
  sdk::SimServices sims(config);
  std::vector<sdk::DependencyStatus> got;
  sims.analytics().checkAndFixDependencies([&](sdk::DependencyStatus s) { got.push_back(s); });
  sims.pump(0.29);
  EXPECT_TRUE(got.empty());
  sims.pump(0.3);
  EXPECT_EQ(got, std::vector<sdk::DependencyStatus>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Statuses, SimDependencyCheck,
                         ::testing::Values(sdk::DependencyStatus::Available,
                                           sdk::DependencyStatus::UnavailableMissing,
                                           sdk::DependencyStatus::UnavailableUpdaterequired,
                                           sdk::DependencyStatus::UnavailableOther),
                         [](const auto& p) { return std::string(sdk::name(p.param)); });

TEST(SimAnalytics, EveryEventIsReceivedAndWrittenAsOneJsonLineEvenBeforeTheCheckCompletes) {
  const dg_test::TempDir tmp("sdk-analytics");
  const fs::path dir = tmp.path;
  {
    sdk::SimServices sims({}, dir);
    sims.analytics().checkAndFixDependencies({});
    sims.analytics().logEvent("MainMenuEvents", "ButtonClick", "Play");  // before the check completes
    sims.pump(0.1);
    sims.analytics().logEvent("Pause1");
    const auto received = sims.recordsNamed("analytics", "logEvent");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].args,
              (nlohmann::json{{"event", "MainMenuEvents"}, {"param", "ButtonClick"}, {"value", "Play"}}));
    EXPECT_DOUBLE_EQ(received[1].time, 0.1);
  }
  const auto lines = linesOf(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0]),
            (nlohmann::json{{"event", "MainMenuEvents"}, {"param", "ButtonClick"}, {"value", "Play"}}));
  EXPECT_EQ(nlohmann::json::parse(lines[1]), (nlohmann::json{{"event", "Pause1"}}));

  // A second run appends.
  {
    sdk::SimServices again({}, dir);
    again.analytics().logEvent("Resume1");
  }
  EXPECT_EQ(linesOf(dir / "analytics.jsonl").size(), 3u);
}

TEST(SimRecords, ServicesFileHoldsEveryCallAndEventAsItHappens) {
  const dg_test::TempDir tmp("sdk-services");
  const fs::path dir = tmp.path;
  sdk::SimServices sims({}, dir);
  auto ad = sims.ads().createInterstitial("u");
  ad->load(sdk::AdRequest::Builder().addExtra("npa", "1").build());
  sims.pump(0.5);
  sims.mediation().init(true);
  sims.analytics().logEvent("Pause1");

  // Text that JSON must escape.
  sims.analytics().logEvent("Odd", "quote\"back\\slash\ttab\x01", "caf\xc3\xa9 end");

  // Read while the services are still open: every line is on disk already, written as the record prints.
  std::vector<nlohmann::json> lines;
  const auto text = linesOf(dir / "services.jsonl");
  for (const auto& l : text) lines.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(lines.size(), sims.records().size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], sims.records()[i].toJson());
    EXPECT_EQ(text[i], sims.records()[i].toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  EXPECT_EQ(sims.trace(), (std::vector<std::string>{"ads/interstitial.create", "ads/interstitial.load",
                                                    "ads/interstitial.loaded", "mediation/init",
                                                    "analytics/logEvent", "analytics/logEvent"}));
  EXPECT_EQ(lines[1]["args"]["extras"], (nlohmann::json{{"npa", "1"}}));
  EXPECT_EQ(lines[2]["kind"], "event");
  EXPECT_EQ(lines[2]["time"], 0.5);
}

}  // namespace
}  // namespace sdk_test
