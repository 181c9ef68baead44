// The records of a long run: memory keeps a window, the counts and the logged events cover the whole
// run, and the files rotate instead of growing without end.
#include "sdk/sim/recorder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(Recorder, KeepsAWindowInMemoryCountsEverythingAndRotatesItsFiles) {
  dg_test::TempDir dir("recorder");
  sdk::Recorder r;
  r.open(dir.path, nullptr);
  const std::size_t n = sdk::Recorder::kWindow * 3;
  r.add({0, "analytics", "call", "logEvent", {{"event", "first_open"}}});
  for (std::size_t i = 0; i < n; ++i) {
    r.add({static_cast<double>(i), "ads", "call", "interstitial.isLoaded", {{"result", false}}});
    r.analyticsEvent({{"event", "tick"}, {"i", i}, {"pad", std::string(40, '.')}});
  }
  EXPECT_EQ(r.records().size(), sdk::Recorder::kWindow);
  EXPECT_EQ(r.records().back().time, static_cast<double>(n - 1));
  EXPECT_EQ(r.count("ads", "interstitial.isLoaded"), n);
  EXPECT_EQ(r.count("analytics", "logEvent"), 1u);
  EXPECT_TRUE(r.eventLogged("first_open"));  // long out of the window
  EXPECT_FALSE(r.eventLogged("tick"));
  for (const char* f : {"services.jsonl", "analytics.jsonl"}) {
    EXPECT_LE(fs::file_size(dir.path / f), eng::LogFile::kDefaultLimit) << f;
    EXPECT_TRUE(fs::exists(dir.path / (std::string(f) + ".1"))) << f;
  }
}

}  // namespace
