// The random-input player: a short run on each screen of the build order finds nothing wrong, the same
// seed gives the same run, and a game left frozen with no popup open is caught with the seed and event.
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/ads/audience.h"

#include "support/temp_dir.h"

namespace {

struct MonkeyRun {
  bool ok;
  std::string out;
  long frames;
};

MonkeyRun monkey(const std::string& scene, std::uint64_t seed, long events, bool freeze = false,
               const std::string& sims = "") {
  dg_test::TempDir dir("monkey");
  app::Options o;
  o.assets = DG_TEST_ASSETS;
  o.dataDir = dir.path;
  o.scene = scene;
  o.seed = seed;
  o.quiet = true;
  if (!sims.empty()) {
    o.sims = dir.path / "sims.json";
    std::ofstream(o.sims) << sims;
  }
  std::ostringstream out;
  app::Monkey m(o, out);
  std::vector<std::string> errors;
  EXPECT_TRUE(m.start(errors)) << (errors.empty() ? "" : errors[0]);
  if (freeze) m.session().world().setTimeScale(0);
  const bool ok = m.run(events);
  return {ok, out.str(), static_cast<long>(m.session().world().clock().frame)};
}

TEST(Monkey, ShortRunsOnEveryScreenFindNothingAndRepeat) {
  eng::Log log;
  eng::SceneLoader loader(DG_TEST_ASSETS, log);
  std::vector<std::string> errors;
  ASSERT_TRUE(loader.loadBuildOrder(errors));
  for (const std::string& scene : loader.buildOrder()) {
    const MonkeyRun a = monkey(scene, 7, 300);
    EXPECT_TRUE(a.ok) << scene << ": " << a.out;
    EXPECT_EQ(monkey(scene, 7, 300).frames, a.frames) << scene << ": the same seed plays the same run";
  }
  // Seeds next to each other play different runs, not one run shifted by a step.
  EXPECT_NE(monkey("GamePlay2", 8, 300).frames, monkey("GamePlay2", 7, 300).frames);
}

TEST(Monkey, AFreezeWithNoPopupOpenIsReportedWithSeedAndEvent) {
  const MonkeyRun r = monkey("GamePlay2", 3, 1000, true);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.out.find("monkey: seed 3 event "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("time has been frozen with no popup open since event 0"), std::string::npos) << r.out;
}

// A child alone with the children's build's menu gets past no grown-ups' check: four seeds of random
// touches open no page and show no rewarded ad, though they open the gate again and again (the monkey
// treats either as a problem). scripts/gate-soak.sh is the long run, a million events.
TEST(Monkey, ChildrensBuildMenuOpensNoPageAndShowsNoRewardedAd) {
  game::BuildAudience::current = game::Audience::Children;
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const MonkeyRun r = monkey("MainMenu", seed, 4000, false, "{}");
    EXPECT_TRUE(r.ok) << r.out;
    EXPECT_NE(r.out.find("no page opened, no rewarded ad shown"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("the parental gate asked 0 times"), std::string::npos) << r.out;
  }
  game::BuildAudience::current = game::Audience::General;
}

// A scene that quits on a timer restarts the game inside a frame the monkey asked for; what it does next
// goes to the new game (it used to queue input into the world it had just destroyed).
TEST(Monkey, RestartInsideAnEventLeavesNoStaleWorld) {
  dg_test::TempDir assets("monkey-quits");
  std::filesystem::create_directories(assets.path / "scenes");
  std::ofstream(assets.path / "scenes/build.json") << R"({"scenes": ["Q"]})";
  // Quits every few frames through the exit popup's yes, on a timer.
  std::ofstream(assets.path / "scenes/Q.json") << R"({"objects": [
    {"name": "Quitter", "components": [{"type": "Ticker", "fields": {"first": 0.05, "every": 0.05,
      "onTick": [{"call": "Exit.YesClick", "object": "Popups"}]}}]},
    {"name": "Popups", "components": [{"type": "Exit"}]}]})";
  dg_test::TempDir data("monkey-quits-data");
  app::Options o;
  o.assets = assets.path;
  o.dataDir = data.path;
  o.scene = "Q";
  o.quiet = true;
  std::ostringstream out;
  app::Monkey m(o, out);
  std::vector<std::string> errors;
  ASSERT_TRUE(m.start(errors)) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(m.run(3000)) << out.str();
  EXPECT_EQ(out.str().find(" 0 restarts"), std::string::npos) << out.str();  // it did restart
}

}  // namespace
