// The random-input player: a short run on each screen of the build order finds nothing wrong, the same
// seed gives the same run, and a game left frozen with no popup open is caught with the seed and event.
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_dir.h"

namespace {

struct MonkeyRun {
  bool ok;
  std::string out;
  long frames;
};

MonkeyRun monkey(const std::string& scene, std::uint64_t seed, long events, bool freeze = false) {
  dg_test::TempDir dir("monkey");
  app::Options o;
  o.assets = DG_TEST_ASSETS;
  o.dataDir = dir.path;
  o.scene = scene;
  o.seed = seed;
  o.quiet = true;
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

}  // namespace
