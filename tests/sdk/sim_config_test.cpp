// The simulation config is outside input: every fault names the file and the place in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/temp_dir.h"
#include "sdk/sim/sim_config.h"

namespace {

using sdk::AdFormat;
using sdk::ConfigError;
using sdk::SimConfig;

std::string errorOf(const std::string& text) {
  try {
    SimConfig::fromText(text, "sims.json");
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "no error";
}

struct BadConfig {
  const char* text;
  const char* message;  // the start of the message
};

void PrintTo(const BadConfig& c, std::ostream* os) { *os << c.text; }

class SimConfigErrors : public ::testing::TestWithParam<BadConfig> {};

TEST_P(SimConfigErrors, NameTheFileAndTheJsonPath) {
  EXPECT_EQ(errorOf(GetParam().text).rfind(GetParam().message, 0), 0u)
      << "got: " << errorOf(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimConfigErrors,
    ::testing::Values(
        BadConfig{R"([1])", "sims.json: $: expected an object, got array"},
        BadConfig{R"({"ads": {"initDelay": 1}, "adverts": {}})", "sims.json: $.adverts: unknown key"},
        BadConfig{R"({"ads": {"initDelay": -1}})", "sims.json: $.ads.initDelay: expected a number >= 0"},
        BadConfig{R"({"mediation": {"initDelay": 1, "consent": true}})", "sims.json: $.mediation.consent: unknown key"},
        BadConfig{R"({"analytics": {"status": "Broken"}})", "sims.json: $.analytics.status: unknown status \"Broken\""},
        BadConfig{R"({"analytics": {"delay": "soon"}})",
                  "sims.json: $.analytics.delay: expected a number >= 0, got string \"soon\""},
        BadConfig{R"({"formats": {"popup": {}}})", "sims.json: $.formats.popup: unknown format"},
        BadConfig{R"({"formats": {"interstitial": {"latency": "fast"}}})",
                  "sims.json: $.formats.interstitial.latency: expected a number >= 0, got string \"fast\""},
        BadConfig{R"({"formats": {"rewarded": {"latncy": 1}}})", "sims.json: $.formats.rewarded.latncy: unknown key"},
        BadConfig{R"({"formats": {"rewarded": {"autoClose": "never"}}})",
                  "sims.json: $.formats.rewarded.autoClose: expected a number of seconds >= 0 or null"},
        BadConfig{R"({"formats": {"rewarded": {"reward": {"amount": "x"}}}})",
                  "sims.json: $.formats.rewarded.reward.amount: expected a number"},
        BadConfig{R"({"formats": {"appOpen": {"showError": 3}}})",
                  "sims.json: $.formats.appOpen.showError: expected a message string or null"},
        BadConfig{R"({"units": {"ca-app/1234": {"fill": "no"}}})",
                  "sims.json: $.units[\"ca-app/1234\"].fill: expected true or false"},
        BadConfig{R"({"units": []})", "sims.json: $.units: expected an object"},
        BadConfig{R"({"ads": )", "sims.json: line 1, column 9: not valid JSON"},
        BadConfig{R"({"ads": {"initDelay": 1e999}})", "sims.json: line 1, column 23: not valid JSON: number overflow"}));

TEST(SimConfig, FileErrorsNameTheFile) {
  const dg_test::TempDir tmp("sims-bad");
  const auto dir = tmp.path;
  const auto file = dir / "dg-sims-bad.json";
  std::ofstream(file) << R"({"formats": {"banner": {"fill": 1}}})";
  try {
    SimConfig::loadFile(file);
    FAIL() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_EQ(std::string(e.what()), file.string() + ": $.formats.banner.fill: expected true or false, got number 1");
  }
  EXPECT_THROW(SimConfig::loadFile(dir / "dg-no-such-file.json"), ConfigError);
}

TEST(SimConfig, UnitOverridesLayerOnTopOfTheirFormat) {
  const SimConfig c = SimConfig::fromText(R"({
    "ads": {"initDelay": 1.5},
    "analytics": {"status": "UnavailableMissing", "delay": 0},
    "formats": {"interstitial": {"latency": 2, "autoClose": null},
                "rewarded": {"watchToEnd": false, "reward": {"type": "coins", "amount": 5}}},
    "units": {"bad-unit": {"fill": false, "error": "No fill for bad-unit"}}
  })", "sims.json");
  EXPECT_EQ(c.adsInitDelay, 1.5);
  EXPECT_EQ(c.analyticsStatus, sdk::DependencyStatus::UnavailableMissing);
  const auto bad = c.behaviour(AdFormat::Interstitial, "bad-unit");
  EXPECT_FALSE(bad.fill);
  EXPECT_EQ(bad.error, "No fill for bad-unit");
  EXPECT_EQ(bad.latency, 2) << "what the unit does not set comes from its format";
  EXPECT_FALSE(bad.autoClose);
  EXPECT_TRUE(c.behaviour(AdFormat::Interstitial, "other").fill);
  EXPECT_EQ(c.behaviour(AdFormat::Rewarded).reward.amount, 5);
  EXPECT_EQ(c.behaviour(AdFormat::Banner).latency, 0.5) << "built-in default";
}

}  // namespace
