// Two games in one process share nothing: the treatment record, the services, the level, the popups'
// flags and every ad manager belong to each session. Two whole games run side by side, one frame of each
// in turn, with other patients, ailments, consent answers and builds; each plays, records and ends
// exactly as it does alone, and at the end each world holds its own managers.
#include <gtest/gtest.h>

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "app/autoplay.h"
#include "app/session.h"
#include "engine/io/settings_store.h"
#include "game/ads/ad_net_manager.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/audience.h"
#include "game/ads/my_ads_controller.h"
#include "game/ads/rewarded_interstital_manager.h"
#include "game/analytics/app_analytics.h"
#include "game/screens/selection_scipt.h"
#include "game/services/services.h"
#include "game/state/static_variables.h"
#include "sdk/sim/sim_services.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Game {
  int patient, ailment;
  const char* consent;
  game::Audience audience;
};

// What a game leaves: the autoplay's report and the files it wrote.
struct Outcome {
  bool played = false;
  std::string report, services, analytics, settings, log;
};

std::string textOf(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

app::Options optionsFor(const Game& g, const fs::path& data) {
  app::Options o;
  o.assets = DG_TEST_ASSETS;
  o.dataDir = data;
  o.quiet = true;
  o.audience = g.audience;
  return o;
}

Outcome filesOf(const fs::path& data, Outcome o) {
  o.services = textOf(data / "services.jsonl");
  o.analytics = textOf(data / "analytics.jsonl");
  o.settings = textOf(data / "settings.json");
  o.log = textOf(data / "game.log");
  return o;
}

// Two players that take turns, one frame each; one that has finished no longer holds the other up.
class Turns {
 public:
  void await(int who) {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return turn_ == who || done_[1 - who]; });
  }
  void pass(int who) {
    {
      std::lock_guard lock(m_);
      turn_ = 1 - who;
    }
    cv_.notify_all();
  }
  void finish(int who) {
    {
      std::lock_guard lock(m_);
      done_[who] = true;
      turn_ = 1 - who;
    }
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  int turn_ = 0;
  bool done_[2] = {false, false};
};

bool play(app::Session& s, const Game& g, std::ostream& out) {
  app::Autoplayer player(s, out);
  return player.playGame(g.consent, g.patient, g.ailment, 1);
}

Outcome alone(const Game& g) {
  dg_test::TempDir data("alone");
  Outcome o;
  {
    app::Session s(optionsFor(g, data.path));
    std::vector<std::string> errors;
    EXPECT_TRUE(s.start(errors)) << (errors.empty() ? "" : errors[0]);
    std::ostringstream out;
    o.played = play(s, g, out);
    o.report = out.str();
  }
  return filesOf(data.path, o);
}

// "" when both texts are equal, else the first line where they part.
std::string firstDifference(const std::string& got, const std::string& alone) {
  std::istringstream a(got), b(alone);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(a, x)), moreAlone = static_cast<bool>(std::getline(b, y));
    if (!more && !moreAlone) return "";
    if (more != moreAlone || x != y)
      return "line " + std::to_string(line) + ": '" + (more ? x : "(end)") + "', alone '" + (moreAlone ? y : "(end)") + "'";
  }
}

// The single live instances of the long-lived components, as a world holds them.
std::vector<const eng::Component*> managersOf(eng::World& w) {
  return {game::AdNetManager::Instance(w),      game::AdsWrapper::Instance(w),
          game::My_AdsController::Instance(w),  game::AppOpenAdManager::Instance(w),
          game::RewardedInterstitalManager::Instance(w), game::AppAnalytics::Instance(w)};
}

TEST(TwoSessions, PlaySideBySideFrameByFrameAsEachPlaysAlone) {
  const Game games[2] = {{1, 2, "yes", game::Audience::General}, {3, 1, "decline", game::Audience::Children}};
  dg_test::TempDir dataA("side-a"), dataB("side-b");
  const fs::path data[2] = {dataA.path, dataB.path};
  Outcome together[2];
  {
    app::Session a(optionsFor(games[0], data[0])), b(optionsFor(games[1], data[1]));
    app::Session* sessions[2] = {&a, &b};
    for (app::Session* s : sessions) {
      std::vector<std::string> errors;
      ASSERT_TRUE(s->start(errors)) << (errors.empty() ? "" : errors[0]);
    }
    Turns turns;
    const auto run = [&](int who) {
      turns.await(who);
      std::ostringstream out;
      try {
        app::Autoplayer player(*sessions[who], out);
        player.setEveryFrame([&](app::Session&) {
          turns.pass(who);
          turns.await(who);
        });
        together[who].played = player.playGame(games[who].consent, games[who].patient, games[who].ailment, 1);
      } catch (const std::exception& e) {
        out << "threw: " << e.what() << "\n";
      }
      together[who].report = out.str();
      turns.finish(who);
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();

    // Both games are still there: each world holds its own record, services and managers.
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      eng::World& w = sessions[i]->world();
      const game::StaticVariables& sv = game::StaticVariables::of(w);
      EXPECT_EQ(sv.CharacterSelect, games[i].patient);
      EXPECT_EQ(sv.SurgeryNumber, games[i].ailment);
      EXPECT_EQ(game::SelectionScipt::of(w).levelNo, 1);
      EXPECT_EQ(game::BuildAudience::of(w).current, games[i].audience);
      EXPECT_EQ(game::Services::of(w).ads, &sessions[i]->services().ads());
      EXPECT_EQ(game::Services::of(w).mediation, &sessions[i]->services().mediation());
      EXPECT_EQ(game::Services::of(w).analytics, &sessions[i]->services().analytics());
      for (const eng::Component* m : managersOf(w)) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(&m->world(), &w) << m->kind();
      }
    }
    EXPECT_EQ(a.settings().getInt("setConsent", -1), 1);
    EXPECT_EQ(b.settings().getInt("setConsent", -1), -1) << "the children's build asks nothing";
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Outcome side = filesOf(data[i], together[i]);
    const Outcome solo = alone(games[i]);
    ASSERT_TRUE(side.played) << side.report;
    ASSERT_TRUE(solo.played) << solo.report;
    EXPECT_EQ(firstDifference(side.report, solo.report), "") << "the autoplay's report";
    EXPECT_EQ(firstDifference(side.services, solo.services), "") << "services.jsonl";
    EXPECT_EQ(firstDifference(side.analytics, solo.analytics), "") << "analytics.jsonl";
    EXPECT_EQ(firstDifference(side.settings, solo.settings), "") << "settings.json";
    EXPECT_EQ(firstDifference(side.log, solo.log), "") << "game.log";
  }
}

}  // namespace
