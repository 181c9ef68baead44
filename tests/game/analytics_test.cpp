// The analytics gate, the level-progression caller and the direct event helpers, against the simulated
// analytics service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/builtins.h"
#include "engine/core/world.h"
#include "game/analytics/analytics_custom_callings.h"
#include "game/analytics/app_analytics.h"
#include "game/analytics/events.h"
#include "game/analytics/registration.h"
#include "game/screens/selection_scipt.h"
#include "game/services/services.h"
#include "sdk/sim/sim_services.h"

namespace {

using game::AppAnalytics;
using game::Services;

sdk::SimConfig analyticsConfig(sdk::DependencyStatus status, double delay) {
  sdk::SimConfig c;
  c.analyticsStatus = status;
  c.analyticsDelay = delay;
  return c;
}

// A world that runs at the services' clock: each frame pumps the services with the world's real time.
struct AnalyticsWorld {
  eng::Log log;
  sdk::SimServices sims;
  eng::World w{log};

  explicit AnalyticsWorld(sdk::SimConfig cfg = {}) : sims(std::move(cfg)) {
    log.setQuiet(true);
    Services::of(w).analytics = &sims.analytics();
    eng::installBuiltIns(w);
    game::registerConsentAndAnalytics(w);
  }
  ~AnalyticsWorld() {
    w.forEachObject([&](eng::Object& o) { w.destroy(o); });
    w.frame();
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += eng::Clock::kFixedStep) {
      sims.pump(w.clock().realTime);
      w.frame();
    }
  }
  AppAnalytics& gate(const std::string& name = "Analytics") { return w.createObject(name).add<AppAnalytics>(); }
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& r : sims.recordsNamed("analytics", "logEvent")) out.push_back(r.args.value("event", ""));
    return out;
  }
  std::size_t errorLines() const {
    std::size_t n = 0;
    for (const auto& l : log.lines()) n += l.level == eng::Log::Level::Error;
    return n;
  }
};

TEST(AnalyticsGate, ForwardsOnlyAfterTheCheckReportedAvailable) {
  AnalyticsWorld a(analyticsConfig(sdk::DependencyStatus::Available, 0.5));
  AppAnalytics& gate = a.gate();
  EXPECT_EQ(AppAnalytics::Instance(a.w), &gate);
  gate.LogEvent("early");  // before the check completes: dropped for good
  a.run(0.2);
  EXPECT_FALSE(gate.analyticsInitialized);
  gate.LogEvent("stillEarly");
  a.run(0.5);
  EXPECT_TRUE(gate.analyticsInitialized);
  EXPECT_EQ(gate.dependencyStatus, sdk::DependencyStatus::Available);
  gate.LogEvent("late");
  EXPECT_EQ(a.events(), std::vector<std::string>{"late"});
  EXPECT_EQ(a.errorLines(), 0u);
}

TEST(AnalyticsGate, AnUnavailableStatusIsReportedOnceAndEveryEventIsDropped) {
  const sdk::DependencyStatus unavailable[] = {sdk::DependencyStatus::UnavailableMissing,
                                               sdk::DependencyStatus::UnavailableUpdaterequired,
                                               sdk::DependencyStatus::UnavailableOther};
  for (sdk::DependencyStatus status : unavailable) {
    SCOPED_TRACE(std::string(sdk::name(status)));
    AnalyticsWorld a(analyticsConfig(status, 0.1));
    AppAnalytics& gate = a.gate();
    a.run(1);
    EXPECT_EQ(gate.dependencyStatus, status);
    EXPECT_FALSE(gate.analyticsInitialized);
    gate.LogEvent("Pause1");
    a.run(1);
    EXPECT_TRUE(a.events().empty());
    EXPECT_EQ(a.errorLines(), 1u);
    EXPECT_EQ(a.log.count("Could not resolve all analytics dependencies: " + std::string(sdk::name(status))), 1u);
  }
}

TEST(AnalyticsGate, ALaterDuplicateRemovesItsOwnObjectAndTheFirstLivesOnAcrossScenes) {
  AnalyticsWorld a;
  AppAnalytics& first = a.gate("First");
  a.run(0.5);
  EXPECT_EQ(a.w.keptRoots().size(), 1u) << "the gate keeps its object alive";
  eng::Object& second = a.w.createObject("Second");
  second.add<AppAnalytics>();
  a.run(0.1);
  EXPECT_EQ(a.w.find("Second"), nullptr);
  EXPECT_EQ(AppAnalytics::Instance(a.w), &first);
  ASSERT_NE(a.w.find("First"), nullptr);
  // The duplicate asked for no second check.
  EXPECT_EQ(a.sims.count("analytics", "checkAndFixDependencies"), 1u);
}

TEST(AnalyticsGate, WithoutAServiceEverythingIsDroppedQuietly) {
  AnalyticsWorld a;
  Services::of(a.w).analytics = nullptr;
  AppAnalytics& gate = a.gate();
  a.run(1);
  gate.LogEvent("x");
  game::logEvent(a.w, "y");
  game::logEvent(a.w, "y", "p", "v");
  EXPECT_FALSE(gate.analyticsInitialized);
  EXPECT_EQ(a.sims.records().size(), 0u);
  EXPECT_EQ(a.errorLines(), 0u);
}

TEST(AnalyticsEvents, DirectEventsAndTheLevelProgressionCallReachTheServiceAtOnce) {
  AnalyticsWorld a(analyticsConfig(sdk::DependencyStatus::UnavailableMissing, 0.1));
  game::SelectionScipt::of(a.w).levelNo = 1;
  game::logEvent(a.w, game::levelEvent(a.w, "Pause"));
  game::logEvent(a.w, "MainMenuEvents", "ButtonClick", "Play");
  auto& caller = a.w.createObject("Level").add<game::AnalyticsCustomCallings>();
  EXPECT_TRUE(caller.callMethod("LevelStartCall"));

  const auto rec = a.sims.recordsNamed("analytics", "logEvent");
  ASSERT_EQ(rec.size(), 3u) << "direct events do not pass through the gate";
  EXPECT_EQ(rec[0].args, (nlohmann::json{{"event", "Pause1"}}));
  EXPECT_EQ(rec[1].args, (nlohmann::json{{"event", "MainMenuEvents"}, {"param", "ButtonClick"}, {"value", "Play"}}));
  EXPECT_EQ(rec[2].args, (nlohmann::json{{"event", "LevelProgression"}, {"param", "Test"}, {"value", "Level1"}}));
  EXPECT_TRUE(a.log.contains("Calling the analytics SDK"));
}

}  // namespace
