// Every call into an outside service may throw. With the loads, then the shows, of each ad format
// throwing from the start of the game, the treatment screen still plays through, and once the calls
// stop throwing the ads come back: the next return to the game brings up an app-open ad.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ads_hooks.h"
#include "app/autoplay.h"
#include "app/replay.h"
#include "app/session.h"
#include "sdk/sim/sim_services.h"
#include "support/temp_dir.h"

namespace {

struct Throwing {
  sdk::AdFormat format;
  bool load;  // the loads throw (else the shows)
};

std::string nameOf(const Throwing& t) {
  return std::string(sdk::name(t.format)) + (t.load ? "_load" : "_show");
}

std::vector<Throwing> allCalls() {
  std::vector<Throwing> out;
  for (std::size_t f = 0; f < sdk::kAdFormatCount; ++f)
    for (bool load : {true, false}) out.push_back({static_cast<sdk::AdFormat>(f), load});
  return out;
}

class ThrowingServices : public ::testing::TestWithParam<Throwing> {};

TEST_P(ThrowingServices, TheGamePlaysThroughAndAdsComeBackWhenTheCallsStopThrowing) {
  const Throwing t = GetParam();
  dg_test::TempDir dir("throwing");
  nlohmann::json sims = nlohmann::json::parse(std::ifstream(std::string(DG_TEST_ASSETS) + "/sims/default.json"));
  sims["formats"][std::string(sdk::name(t.format))][t.load ? "loadThrows" : "showThrows"] = true;
  std::ofstream(dir.path / "sims.json") << sims.dump();

  app::Options o;
  o.assets = DG_TEST_ASSETS;
  o.dataDir = dir.path / "data";
  o.sims = dir.path / "sims.json";
  o.scene = "GamePlay2";
  o.quiet = true;
  app::Session s(o);
  std::vector<std::string> errors;
  ASSERT_TRUE(s.start(errors)) << (errors.empty() ? "" : errors[0]);
  app::applyChoice(s, o);

  std::ostringstream out;
  app::Autoplayer player(s, out);
  ASSERT_TRUE(player.playScene("GamePlay2")) << out.str();

  s.services().config().format(t.format).loadThrows = false;
  s.services().config().format(t.format).showThrows = false;
  bool appOpenShown = false;
  for (int cycle = 0; cycle < 8 && !appOpenShown; ++cycle) {
    s.world().queueInput({eng::InputEvent::Type::Background});
    s.frames(60);
    s.world().queueInput({eng::InputEvent::Type::Foreground});
    for (int i = 0; i < 6 * 60; ++i) {
      s.frame();
      if (const auto up = s.services().fullscreen()) {
        appOpenShown = appOpenShown || up->format == sdk::AdFormat::AppOpen;
        app::closeAdWhenPossible(s);
      }
    }
  }
  EXPECT_TRUE(appOpenShown) << "no app-open ad after the calls stopped throwing";
}

INSTANTIATE_TEST_SUITE_P(, ThrowingServices, ::testing::ValuesIn(allCalls()),
                         [](const auto& p) { return nameOf(p.param); });

}  // namespace
