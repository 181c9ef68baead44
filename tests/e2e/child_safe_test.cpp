// The children's build, played through the pointer on the shipped scenes: the parental gate before every
// web page, no consent question, no app-open ads, child-directed requests, paced interstitials and
// banners on the main menu only. Each case also says what the general build does at the same moment.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/ui/text.h"
#include "game/ads/ads_wrapper.h"
#include "game/ads/audience.h"
#include "game/ads/my_ads_controller.h"
#include "game/screens/main_menu_script.h"
#include "game/screens/parental_gate.h"
#include "sdk/sim/sim_services.h"
#include "tests/e2e/screen_fixture.h"

namespace {

using game::Audience;

// Services whose ads fill (the shipped behaviour).
constexpr const char* kAdsFill = "{}";
constexpr const char* kAnswered = R"({"showConsent": 1, "setConsent": 1})";

class ChildSafe : public dg_test::ScreenTest {
 protected:
  // The build's audience of the sessions the test opens next.
  void kids() { audience_ = Audience::Children; }
  std::string text(const std::string& name) { return need(name).get<eng::Text>()->text(); }
  const std::vector<std::string>& opened() { return s_->platform().openedUrls; }
  game::ParentalGate& gate() { return *s_->world().findComponent<game::ParentalGate>(); }
  double realNow() const { return s_->world().clock().realTime; }
  void untilReal(double t) {
    while (realNow() < t) frame();
  }

  // The menu with its corner buttons in place.
  void atMenu(Audience a, const std::string& sims = dg_test::kNoAds) {
    audience_ = a;
    ASSERT_NO_FATAL_FAILURE(open("MainMenu", kAnswered, sims));
    waitSeconds(2);
  }
  // Types a number on the gate's pad, key by key.
  void type(int n) {
    for (char d : std::to_string(n)) tap(std::string("GateKey") + d);
  }
  // OK held down until it has filled, as a grown-up answers.
  void holdOk() {
    press("GateOk");
    waitSeconds(game::ParentalGate::kHoldSeconds + 0.1);
    release();
  }
  // Both questions answered right, as a grown-up does.
  void passGate() {
    ASSERT_TRUE(active("ParentalGate"));
    for (int q = 0; q < game::ParentalGate::kQuestions; ++q) {
      type(answerShown());
      holdOk();
    }
    EXPECT_FALSE(active("ParentalGate"));
  }
  // The answer to the question on the gate, read off the screen.
  int answerShown() {
    const std::string q = text("GateQuestion");  // "7 x 8 = ?"
    return std::stoi(q.substr(0, q.find(" x "))) * std::stoi(q.substr(q.find(" x ") + 3));
  }
  std::vector<sdk::Record> callsNamed(std::string_view service, std::string_view suffix) {
    std::vector<sdk::Record> out;
    for (const sdk::Record& r : s_->services().records())
      if (r.service == service && r.kind == "call" && r.name.ends_with(suffix)) out.push_back(r);
    return out;
  }
  std::size_t appOpenRecords() {
    std::size_t n = 0;
    for (const sdk::Record& r : s_->services().records()) n += r.name.starts_with("appOpen.");
    return n;
  }
  std::size_t interstitialShows() {
    return s_->services().count("ads", "interstitial.show") + s_->services().count("mediation", "showInterstitial");
  }
};

// ---- the parental gate ----

struct WebButton {
  const char* button;
  const char* page;  // the end of its address
};

class GateOnEveryPage : public ChildSafe, public ::testing::WithParamInterface<WebButton> {};

// An adult's path: two questions, each typed and confirmed by holding OK; only then the page opens.
TEST_P(GateOnEveryPage, OnlyTwoRightAnswersEachHeldOnOkOpenThePageInTheChildrensBuild) {
  const WebButton b = GetParam();
  ASSERT_NO_FATAL_FAILURE(atMenu(Audience::Children));
  tap(b.button);
  ASSERT_TRUE(active("ParentalGate"));
  EXPECT_EQ(text("GateTitle"), "Grown-ups only: 1 of 2");
  EXPECT_TRUE(opened().empty()) << "the tap alone opens nothing";
  type(answerShown());
  EXPECT_TRUE(opened().empty()) << "typing alone opens nothing";
  tap("GateOk");
  EXPECT_TRUE(active("ParentalGate")) << "a tap on OK is no answer";
  EXPECT_EQ(text("GateTitle"), "Hold OK down to answer");
  const double pressedAt = realNow();
  holdOk();
  EXPECT_LT(realNow() - pressedAt, 1.5);
  ASSERT_TRUE(active("ParentalGate"));
  EXPECT_EQ(text("GateTitle"), "Grown-ups only: 2 of 2");
  EXPECT_EQ(text("GateAnswer"), "");
  EXPECT_TRUE(opened().empty()) << "one right answer opens nothing";
  type(answerShown());
  holdOk();
  EXPECT_FALSE(active("ParentalGate"));
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_TRUE(opened()[0].ends_with(b.page)) << opened()[0];
}

TEST_P(GateOnEveryPage, GeneralBuildOpensThePageAtOnceAsBefore) {
  const WebButton b = GetParam();
  ASSERT_NO_FATAL_FAILURE(atMenu(Audience::General));
  tap(b.button);
  EXPECT_FALSE(active("ParentalGate"));
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_TRUE(opened()[0].ends_with(b.page)) << opened()[0];
}

INSTANTIATE_TEST_SUITE_P(MenuButtons, GateOnEveryPage,
                         ::testing::Values(WebButton{"PrivacyButton", "privacy.html"},
                                           WebButton{"MoreAppsButton", "/more-apps"},
                                           WebButton{"RateAppButton", "/rate"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(ChildSafe, GateWrongAnswerLocksItAndCloseButtonOpensNothingAndTheQuestionChanges) {
  ASSERT_NO_FATAL_FAILURE(atMenu(Audience::Children));

  // The close button shuts it at any point, typed digits and all.
  tap("PrivacyButton");
  const std::string first = text("GateQuestion");
  type(answerShown());
  tap("GateClose");
  EXPECT_FALSE(active("ParentalGate"));
  EXPECT_TRUE(opened().empty());

  // A wrong answer (here on the second question) closes the gate; nothing opens.
  tap("PrivacyButton");
  EXPECT_NE(text("GateQuestion"), first);
  type(answerShown());
  holdOk();
  type(answerShown() + 1);
  holdOk();
  EXPECT_FALSE(active("ParentalGate"));
  EXPECT_TRUE(opened().empty());

  // Locked for half a minute: opened again it says so and takes no answer, not even the right one.
  tap("RateAppButton");
  ASSERT_TRUE(active("ParentalGate"));
  EXPECT_EQ(text("GateQuestion"), "Try again in 30 s");
  tap("GateKey5");
  EXPECT_EQ(text("GateAnswer"), "");
  holdOk();
  EXPECT_TRUE(active("ParentalGate"));
  tap("GateClose");
  untilReal(realNow() + game::ParentalGate::kLockSeconds);

  // OK held with nothing typed is a wrong answer, and the pad takes no more digits than an answer has.
  tap("PrivacyButton");
  EXPECT_NE(text("GateQuestion").find(" x "), std::string::npos) << text("GateQuestion");
  holdOk();
  EXPECT_FALSE(active("ParentalGate"));
  untilReal(realNow() + game::ParentalGate::kLockSeconds);
  tap("PrivacyButton");
  for (int i = 0; i < 4; ++i) tap("GateKey7");
  EXPECT_EQ(text("GateAnswer"), "77");
  tap("GateDelete");
  EXPECT_EQ(text("GateAnswer"), "7");
  EXPECT_TRUE(opened().empty());
  tap("GateClose");

  // Every question takes two keys to answer, and none comes twice running.
  std::string last;
  for (int i = 0; i < 40; ++i) {
    tap("PrivacyButton");
    EXPECT_GE(answerShown(), 10) << text("GateQuestion");
    EXPECT_NE(text("GateQuestion"), last);
    last = text("GateQuestion");
    tap("GateClose");
  }
}

TEST_F(ChildSafe, BackKeyClosesTheGateAndOpensNothingElse) {
  ASSERT_NO_FATAL_FAILURE(atMenu(Audience::Children));
  waitSeconds(5);  // past the menu's start, when the back key asks to leave
  tap("PrivacyButton");
  ASSERT_TRUE(gate().isOpen());
  back();
  EXPECT_FALSE(gate().isOpen());
  EXPECT_FALSE(active("ExitPopupParent")) << "the exit popup opened over the gate";
  EXPECT_TRUE(opened().empty());
  back();  // with no gate up, back asks to leave as always
  EXPECT_TRUE(active("ExitPopupParent"));
}

// The gate opened while locked begins its questions when the lock runs out.
TEST_F(ChildSafe, GateOpenedDuringTheLockAsksOnceItRunsOut) {
  ASSERT_NO_FATAL_FAILURE(atMenu(Audience::Children));
  tap("MoreAppsButton");
  holdOk();  // nothing typed: wrong
  tap("MoreAppsButton");
  EXPECT_EQ(text("GateQuestion"), "Try again in 30 s");
  waitSeconds(10);
  EXPECT_EQ(text("GateQuestion"), "Try again in 20 s");
  waitSeconds(20.1);
  EXPECT_NE(text("GateQuestion").find(" x "), std::string::npos) << text("GateQuestion");
  ASSERT_NO_FATAL_FAILURE(passGate());
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_TRUE(opened()[0].ends_with("/more-apps")) << opened()[0];
}

// No banner over the open gate: it goes when the gate opens and comes back when it closes.
TEST_F(ChildSafe, BannerGoesWhileTheGateIsUp) {
  kids();
  ASSERT_NO_FATAL_FAILURE(open(std::nullopt, kAnswered, kAdsFill));  // the ads are ready when the menu comes
  waitUntil([&] { return scene() == "MainMenu"; }, "the main menu");
  waitSeconds(2);
  ASSERT_FALSE(s_->services().visibleBanners().empty());
  tap("PrivacyButton");
  waitSeconds(0.5);
  EXPECT_TRUE(s_->services().visibleBanners().empty());
  EXPECT_FALSE(active("AdBanner"));
  tap("GateClose");
  waitSeconds(1);
  EXPECT_FALSE(s_->services().visibleBanners().empty());
}

TEST_F(ChildSafe, GateCoversTheMenuWhileItIsUp) {
  ASSERT_NO_FATAL_FAILURE(atMenu(Audience::Children));
  ASSERT_FALSE(s_->world().findComponent<game::MainMenuScript>()->playClick) << "play is armed";
  tap("PrivacyButton");
  tap("PlayButton");  // under the dimmed screen: the press lands on the gate
  tap("RateAppButton");
  waitSeconds(3);
  EXPECT_TRUE(imageOn("PlayButton")) << "play was not pressed";
  EXPECT_TRUE(gate().isOpen());
  EXPECT_TRUE(opened().empty());
}

// No screen of the children's build offers a rewarded ad, so none is kept loaded: the grown-up's first
// request (through the gate) starts the load, and a request once it has arrived shows it.
TEST_F(ChildSafe, RewardedAdWaitsForTheGate) {
  ASSERT_NO_FATAL_FAILURE(atMenu(Audience::Children, kAdsFill));
  EXPECT_EQ(s_->services().count("ads", "rewarded.load"), 0u);
  game::AdsWrapper::Instance(world())->ShowRewardedAd();
  EXPECT_TRUE(active("ParentalGate"));
  EXPECT_EQ(s_->services().count("ads", "rewarded.load"), 0u);
  ASSERT_NO_FATAL_FAILURE(passGate());
  EXPECT_EQ(s_->services().count("ads", "rewarded.load"), 1u);
  EXPECT_EQ(s_->services().count("ads", "rewarded.show"), 0u);
  waitSeconds(2);
  game::AdsWrapper::Instance(world())->ShowRewardedAd();
  ASSERT_NO_FATAL_FAILURE(passGate());
  EXPECT_EQ(s_->services().count("ads", "rewarded.show"), 1u);
}

// Past the menu no screen has a gate: the menu's gate has gone with its scene, and a rewarded request
// there is turned away (one line), neither shown nor loaded; the general build shows it.
TEST_F(ChildSafe, RewardedAdWithNoGateOnTheScreenStaysClosed) {
  for (Audience a : {Audience::Children, Audience::General}) {
    audience_ = a;
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt, kAnswered, kAdsFill));
    waitUntil([&] { return scene() == "MainMenu"; }, "the main menu");
    waitSeconds(2);
    tap("PlayButton");
    waitUntil([&] { return scene() == "LevelSelection"; }, "the selection");
    waitSeconds(2);
    ASSERT_EQ(world().findComponent<game::ParentalGate>(), nullptr);
    const std::size_t shows = s_->services().count("ads", "rewarded.show");
    game::AdsWrapper::Instance(world())->ShowRewardedAd();
    waitSeconds(1);
    const bool kidsBuild = a == Audience::Children;
    EXPECT_EQ(s_->log().contains("ParentalGate: no gate on this screen; rewarded ad not opened"), kidsBuild) << name(a);
    EXPECT_EQ(s_->services().count("ads", "rewarded.show"), shows + (kidsBuild ? 0 : 1)) << name(a);
    if (kidsBuild) EXPECT_EQ(s_->services().count("ads", "rewarded.load"), 0u);
    ScreenTest::TearDown();
  }
}

// ---- consent, app-open, requests ----

TEST_F(ChildSafe, NoConsentQuestionAndStoredAnswerIgnoredAndLeftAlone) {
  kids();
  // A fresh install (the question due) that an earlier general build left with personalised ads allowed.
  ASSERT_NO_FATAL_FAILURE(open(std::nullopt, R"({"setConsent": 1})", kAdsFill));
  bool dialogSeen = false;
  waitUntil([&] {
    dialogSeen = dialogSeen || active("ConsentDialog");
    return scene() == "MainMenu";
  }, "the main menu");
  EXPECT_FALSE(dialogSeen);
  EXPECT_NEAR(now(), 3.65, 3.0 / 60) << "the splash ran on time: nothing held the game";
  EXPECT_EQ(s_->settings().getInt("setConsent", -1), 1);
  EXPECT_EQ(s_->settings().getInt("showConsent", -1), -1);

  const auto inits = callsNamed("mediation", "init");
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].args, (nlohmann::json{{"consent", false}, {"childDirected", true}}));
}

TEST_F(ChildSafe, EveryRequestChildDirectedNonPersonalisedRatedGAndNoAppOpenEvenOnReturn) {
  kids();
  ASSERT_NO_FATAL_FAILURE(open(std::nullopt, kAnswered, kAdsFill));
  waitUntil([&] { return scene() == "MainMenu"; }, "the main menu");
  waitSeconds(2);
  ASSERT_FALSE(s_->services().visibleBanners().empty()) << "the menu's banner";
  // The game goes to the background and comes back: no app-open ad, and the banner stays.
  s_->world().queueInput({eng::InputEvent::Type::Background});
  waitSeconds(1);
  s_->world().queueInput({eng::InputEvent::Type::Foreground});
  waitSeconds(2);
  EXPECT_EQ(appOpenRecords(), 0u);
  EXPECT_FALSE(s_->services().visibleBanners().empty());

  const nlohmann::json tags = {{"childDirected", true}, {"maxAdContentRating", "G"}};
  const auto loads = callsNamed("ads", ".load");
  std::set<std::string> formats;
  for (const sdk::Record& r : loads) {
    formats.insert(r.name);
    EXPECT_EQ(r.args["extras"], (nlohmann::json{{"npa", "1"}})) << r.name;
    EXPECT_EQ(r.args["tags"], tags) << r.name;
  }
  // No screen offers a rewarded ad: none of either kind is asked for.
  EXPECT_EQ(formats, (std::set<std::string>{"banner.load", "interstitial.load"}));
  EXPECT_EQ(s_->services().count("mediation", "loadRewardedVideo"), 0u);
  for (const sdk::Record& r : s_->services().records())
    if (r.service == "mediation" && r.kind == "call") EXPECT_EQ(r.args.value("childDirected", false), true) << r.name;
  // The ad service is told that the app is child-directed before it starts.
  const auto config = callsNamed("ads", "setRequestConfiguration");
  const auto init = callsNamed("ads", "initialize");
  ASSERT_EQ(config.size(), 1u);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(config[0].args, tags);
  EXPECT_EQ(init[0].args, tags);
  std::vector<std::string> order;
  for (const sdk::Record& r : s_->services().records())
    if (r.service == "ads" && (r.name == "setRequestConfiguration" || r.name == "initialize")) order.push_back(r.name);
  EXPECT_EQ(order, (std::vector<std::string>{"setRequestConfiguration", "initialize"}));
  // Analytics events carry their name and parameter only: no device or advertising identifier.
  for (const sdk::Record& r : callsNamed("analytics", "logEvent"))
    for (const auto& [key, v] : r.args.items()) EXPECT_TRUE(key == "event" || key == "param" || key == "value") << key;
}

TEST_F(ChildSafe, GeneralBuildRequestsCarryNoTagsAndLoadAnAppOpenAd) {
  ASSERT_NO_FATAL_FAILURE(open(std::nullopt, kAnswered, kAdsFill));
  waitUntil([&] { return scene() == "MainMenu"; }, "the main menu");
  EXPECT_GT(appOpenRecords(), 0u);
  for (const sdk::Record& r : callsNamed("ads", ".load")) EXPECT_FALSE(r.args.contains("tags")) << r.name;
  EXPECT_EQ(callsNamed("mediation", "init")[0].args, (nlohmann::json{{"consent", true}}));
}

// Every ad request of every format follows the stored answer, as services.jsonl records them: after a
// "No" each carries "npa" = "1" (the rewarded interstitial, first asked for with no extras, and the
// app-open ad, which looked at a key nothing writes, included); after a "Yes" each carries "0".
TEST_F(ChildSafe, GeneralBuildEveryAdRequestFollowsTheStoredAnswer) {
  for (const auto& [stored, npa] : {std::pair{R"({"showConsent": 1, "setConsent": 0})", "1"},
                                    std::pair{R"({"showConsent": 1, "setConsent": 1})", "0"}}) {
    SCOPED_TRACE(stored);
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt, stored, kAdsFill));
    waitUntil([&] { return scene() == "MainMenu"; }, "the main menu");
    waitSeconds(8);
    s_->world().queueInput({eng::InputEvent::Type::Background});
    waitSeconds(1);
    s_->world().queueInput({eng::InputEvent::Type::Foreground});
    waitSeconds(1);
    game::AdsWrapper::Instance(world())->ShowRewardedAd();
    waitSeconds(1);
    std::ifstream in(dataDir_ / "services.jsonl");
    std::set<std::string> formats;
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json r = nlohmann::json::parse(line);
      if (r["service"] != "ads" || r["kind"] != "call" || !r["name"].get<std::string>().ends_with(".load")) continue;
      formats.insert(r["name"]);
      EXPECT_EQ(r["args"]["extras"], (nlohmann::json{{"npa", npa}})) << line;
    }
    EXPECT_EQ(formats, (std::set<std::string>{"appOpen.load", "banner.load", "interstitial.load", "rewarded.load",
                                              "rewardedInterstitial.load"}));
    ScreenTest::TearDown();
  }
}

// ---- placements ----

TEST_F(ChildSafe, BannerOnlyOnTheMainMenu) {
  for (Audience a : {Audience::Children, Audience::General}) {
    audience_ = a;
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt, kAnswered, kAdsFill));  // the ads are ready when the menu comes
    waitUntil([&] { return scene() == "MainMenu"; }, "the main menu");
    waitSeconds(2);
    ASSERT_FALSE(s_->services().visibleBanners().empty());
    tap("PlayButton");
    waitUntil([&] { return scene() == "LevelSelection"; }, "the selection");
    waitSeconds(0.5);
    EXPECT_EQ(s_->services().visibleBanners().empty(), a == Audience::Children) << name(a);
    ScreenTest::TearDown();
  }
}

// One placement call at a real time of the run, and the interstitials shown by then.
struct PlacementAt {
  double at;
  void (game::My_AdsController::*placement)();
  const char* what;
  std::size_t shownAfter;
};

TEST_F(ChildSafe, InterstitialsOnlyBetweenScreensNotInTheFirstTwoMinutesAndThreeMinutesApart) {
  using C = game::My_AdsController;
  const PlacementAt steps[] = {
      {5, &C::LOADING_1, "loading, first two minutes", 0},
      {121, &C::ON_PAUSE, "pause", 0},
      {122, &C::ON_FAIL, "failure, not between screens", 0},
      {123, &C::LOADING_2, "loading after two minutes", 1},
      {200, &C::ON_SUCCESS, "completion 77 s after the last", 1},
      {302, &C::ON_SUCCESS, "completion 179 s after the last", 1},
      {304, &C::LOADING_1, "loading 181 s after the last", 2},
  };
  kids();
  ASSERT_NO_FATAL_FAILURE(open("LevelSelection", kAnswered, kAdsFill));
  for (const PlacementAt& s : steps) {
    untilReal(s.at);
    (C::Instance(world())->*s.placement)();
    frame();
    EXPECT_EQ(interstitialShows(), s.shownAfter) << s.what;
  }
}

// An interstitial never opens over the menu's banner: the banner goes first.
TEST_F(ChildSafe, BannerGoesBeforeAnInterstitialOpens) {
  kids();
  ASSERT_NO_FATAL_FAILURE(open(std::nullopt, kAnswered, kAdsFill));
  waitUntil([&] { return scene() == "MainMenu"; }, "the main menu");
  untilReal(game::child_safe::InterstitialPacing::kQuietStart + 1);
  ASSERT_FALSE(s_->services().visibleBanners().empty());
  game::My_AdsController::Instance(world())->LOADING_1();
  frames(2);
  EXPECT_EQ(interstitialShows(), 1u);
  EXPECT_TRUE(s_->services().visibleBanners().empty());
}

TEST_F(ChildSafe, GeneralBuildShowsTheLoadingInterstitialAtOnceAsBefore) {
  ASSERT_NO_FATAL_FAILURE(open("LevelSelection", kAnswered, kAdsFill));
  untilReal(5);
  game::My_AdsController::Instance(world())->LOADING_1();
  EXPECT_EQ(interstitialShows(), 1u);
}

// A child can close the ad the moment it shows; the general build's close control waits a second.
TEST_F(ChildSafe, ChildDirectedInterstitialClosesAtOnce) {
  for (Audience a : {Audience::Children, Audience::General}) {
    audience_ = a;
    ASSERT_NO_FATAL_FAILURE(open("LevelSelection", kAnswered, kAdsFill));
    untilReal(125);
    game::My_AdsController::Instance(world())->LOADING_2();
    frames(2);
    ASSERT_TRUE(s_->services().fullscreen()) << name(a);
    EXPECT_EQ(active("AdClose"), a == Audience::Children) << name(a);
    if (a == Audience::Children) {
      tap("AdClose");
      EXPECT_FALSE(s_->services().fullscreen());
    }
    ScreenTest::TearDown();
  }
}

}  // namespace
