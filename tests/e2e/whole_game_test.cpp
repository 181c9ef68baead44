// The whole game played by the autoplay from the first frame, as a child would: the consent answer,
// the menu, the selection, the three treatment screens and back to the selection, with the ads of the
// default services coming up on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "tests/e2e/screen_fixture.h"

namespace {

struct Choice {
  int patient, ailment;
  const char* consent;
};

void PrintTo(const Choice& c, std::ostream* os) {
  *os << "patient " << c.patient << ", ailment " << c.ailment << ", consent " << c.consent;
}

class WholeGame : public dg_test::ScreenTest, public ::testing::WithParamInterface<Choice> {
 protected:
  // The services as the game ships them: every ad fills.
  void openShipped() { ASSERT_NO_FATAL_FAILURE(open(std::nullopt, "", "{}")); }
  // Indices of the named events in the analytics file, in order.
  std::vector<std::size_t> positions(const std::vector<std::string>& events, const std::vector<std::string>& names) {
    std::vector<std::size_t> out;
    std::size_t from = 0;
    for (const auto& n : names) {
      auto it = std::find(events.begin() + static_cast<long>(from), events.end(), n);
      if (it == events.end()) break;
      from = static_cast<std::size_t>(it - events.begin());
      out.push_back(from);
    }
    return out;
  }
};

TEST_P(WholeGame, PlaysFromTheSplashToTheEndOfATreatmentAndBack) {
  const Choice c = GetParam();
  ASSERT_NO_FATAL_FAILURE(openShipped());
  std::ostringstream out;
  app::Autoplayer player(session(), out);
  ASSERT_TRUE(player.playGame(c.consent, c.patient, c.ailment, 1)) << out.str();
  const std::string text = out.str();
  const std::string done = "completed patient=" + std::to_string(c.patient) + " ailment=" + std::to_string(c.ailment) +
                           " rounds=1 seconds=";
  EXPECT_NE(text.find(done), std::string::npos) << text;
  for (const char* scene : {"MainMenu", "LevelSelection", "Gameplay1", "GamePlay2", "GamePlay3"})
    EXPECT_NE(text.find(std::string("scene ") + scene + "\n"), std::string::npos) << scene << "\n" << text;
  EXPECT_EQ(scene(), "LevelSelection");
  const auto order = positions(analyticsEvents(), {"MainMenuEvents", "LevelDesignEvents", "LevelCompleted1", "NextLevel1"});
  EXPECT_EQ(order.size(), 4u) << "the menu, selection, completion and next events, in order";
}

INSTANTIATE_TEST_SUITE_P(EveryPatientAilmentAndAnswer, WholeGame,
                         ::testing::Values(Choice{1, 1, "no"}, Choice{1, 2, "yes"}, Choice{2, 1, "decline"},
                                           Choice{2, 2, "no"}, Choice{3, 1, "yes"}, Choice{3, 2, "decline"}),
                         [](const auto& info) {
                           return "Patient" + std::to_string(info.param.patient) + "Ailment" +
                                  std::to_string(info.param.ailment) + "Consent" + info.param.consent;
                         });

TEST_F(WholeGame, ThreeRoundsTreatEachPatientInTurn) {
  ASSERT_NO_FATAL_FAILURE(openShipped());
  std::ostringstream out;
  app::Autoplayer player(session(), out);
  ASSERT_TRUE(player.playGame("no", 0, 0, 3)) << out.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("rounds=3 seconds="), std::string::npos) << text;
  std::size_t rounds = 0;
  for (auto at = text.find("scene GamePlay3\n"); at != std::string::npos; at = text.find("scene GamePlay3\n", at + 1))
    ++rounds;
  EXPECT_EQ(rounds, 3u);
  const auto events = analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "NextLevel1"), 3);
  EXPECT_EQ(std::count(events.begin(), events.end(), "MainMenuEvents"), 1);
}

}  // namespace
