// The consent question: asked once, answered through the dialog's buttons, stored in the settings store,
// and turned into the ad requests' "npa" extra at the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ads_hooks.h"
#include "engine/ui/screen.h"
#include "app/describe.h"
#include "app/session.h"
#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "engine/io/settings_store.h"
#include "engine/platform/platform.h"
#include "game/ads/consent_script.h"
#include "game/analytics/registration.h"
#include "sdk/sim/sim_services.h"

namespace {

namespace fs = std::filesystem;
using game::ConsentScript;

// An empty data dir of its own, removed afterwards.
struct FreshDir {
  fs::path path;
  explicit FreshDir(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = fs::temp_directory_path() / ("dg-consent-" + std::to_string(::getpid()) + "-" + info->name() + "-" + what);
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~FreshDir() { fs::remove_all(path); }
  FreshDir(const FreshDir&) = delete;
  FreshDir& operator=(const FreshDir&) = delete;
};

// The dialog as a scene: a panel with the four buttons bound to the consent script by name.
const char* kConsentScene = R"({"objects": [
  {"name": "Consent", "components": [{"type": "ConsentScript", "fields": {
      "PrivacyPolicy": "https://example.org/doctor-game/privacy", "dialog": "ConsentDialog"}}],
   "children": [
    {"name": "ConsentDialog", "rect": {"size": [1280, 720]}, "image": {"color": [0, 0, 0, 0.6]}, "children": [
      {"name": "ConsentYes", "pos": [-300, 0], "rect": {"size": [200, 80]}, "image": {},
       "button": {"onClick": [{"call": "ConsentScript.Yes", "object": "Consent"}]}},
      {"name": "ConsentNo", "pos": [-100, 0], "rect": {"size": [200, 80]}, "image": {},
       "button": {"onClick": [{"call": "ConsentScript.No", "object": "Consent"}]}},
      {"name": "ConsentDecline", "pos": [100, 0], "rect": {"size": [200, 80]}, "image": {},
       "button": {"onClick": [{"call": "ConsentScript.Decline", "object": "Consent"}]}},
      {"name": "ConsentPrivacy", "pos": [300, 0], "rect": {"size": [200, 80]}, "image": {},
       "button": {"onClick": [{"call": "ConsentScript.openPrivacyPolicy", "object": "Consent"}]}}]}]}]})";

class OneScene : public eng::SceneProvider {
 public:
  OneScene(eng::Log& log, nlohmann::json doc) : loader_(".", log), doc_(std::move(doc)) {}
  const std::vector<std::string>& buildOrder() const override { return order_; }
  bool instantiate(eng::World& w, const std::string& name) override {
    return loader_.buildFrom(w, doc_, name + ".json", errors);
  }
  std::vector<std::string> errors;

 private:
  eng::SceneLoader loader_;
  nlohmann::json doc_;
  std::vector<std::string> order_{"Splash"};
};

// One start of the game on a data dir that outlives it: the consent scene and a frame, so that it starts.
struct GameStart {
  eng::Log log;
  eng::RecordingPlatform platform;
  eng::SettingsStore settings;
  OneScene scene;
  eng::World w{log};

  explicit GameStart(const fs::path& dataDir, const char* json = kConsentScene)
      : settings(dataDir, log), scene(log, nlohmann::json::parse(json)) {
    log.setQuiet(true);
    w.setPlatform(&platform);
    w.setSettings(&settings);
    w.setSceneProvider(&scene);
    eng::installBuiltIns(w);
    game::registerConsentAndAnalytics(w);
    EXPECT_TRUE(w.loadSceneNow("Splash")) << (scene.errors.empty() ? "" : scene.errors[0]);
    w.frame();
  }
  bool dialogUp() const { return w.find("ConsentDialog") && w.find("ConsentDialog")->activeInHierarchy(); }
  // A tap on the object's centre, through the pointer.
  void tap(const std::string& name) {
    eng::Object* o = w.find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name;
    const eng::Vec2 c = eng::Screen{}.canvasToScreen(app::centreOf(*o));
    w.queueInput({eng::InputEvent::Type::PointerDown, c.x, c.y});
    w.queueInput({eng::InputEvent::Type::PointerUp, c.x, c.y});
    w.frame();
  }
  std::optional<int> stored(const char* key) const {
    return settings.hasKey(key) ? std::optional<int>(settings.getInt(key, -1)) : std::nullopt;
  }
};

TEST(Consent, AFreshInstallAsksAndHoldsTheGameStill) {
  const FreshDir fresh("data");
  const fs::path& dir = fresh.path;
  GameStart run(dir);
  EXPECT_TRUE(run.dialogUp());
  EXPECT_EQ(run.w.timeScale(), 0.f);
  EXPECT_TRUE(ConsentScript::showConsent(run.settings));
  EXPECT_FALSE(ConsentScript::getuserconsent(run.settings)) << "no answer counts as refused";
  const double gameTime = run.w.clock().gameTime;
  for (int i = 0; i < 120; ++i) run.w.frame();
  EXPECT_EQ(run.w.clock().gameTime, gameTime);
  EXPECT_TRUE(run.dialogUp());
  EXPECT_TRUE(run.log.contains("Initailizing start called..."));
  EXPECT_FALSE(run.log.contains("Consent Given as"));
  EXPECT_FALSE(run.stored("showConsent")) << "asking writes nothing";
  EXPECT_FALSE(run.stored("setConsent"));
}

struct AnswerCase {
  const char* button;
  std::optional<int> showConsent, setConsent;  // stored afterwards (nullopt: not written)
  const char* line;
  bool askedAgain;        // at the next start
  const char* nextStart;  // log line of the next start when not asked again
};

TEST(Consent, EachAnswerIsStoredAndDecidesTheNextStart) {
  const AnswerCase cases[] = {
      {"ConsentYes", 1, 1, "Consent: Yes pressed Consent Given 1", false, "Consent Given as True"},
      {"ConsentNo", 1, 0, "Consent: No pressed Consent Given 0", false, "Consent Given as False"},
      {"ConsentDecline", std::nullopt, 0, "Consent: Decline pressed Consent Given 0", true, nullptr},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.button);
    const FreshDir fresh(c.button);
    const fs::path& dir = fresh.path;
    {
      GameStart run(dir);
      run.tap(c.button);
      EXPECT_FALSE(run.dialogUp());
      EXPECT_EQ(run.w.timeScale(), 1.f);
      EXPECT_EQ(run.stored("showConsent"), c.showConsent);
      EXPECT_EQ(run.stored("setConsent"), c.setConsent);
      EXPECT_EQ(run.log.count(c.line), 1u);
      EXPECT_TRUE(run.platform.openedUrls.empty());
    }
    GameStart next(dir);
    EXPECT_EQ(next.dialogUp(), c.askedAgain);
    EXPECT_EQ(next.w.timeScale(), c.askedAgain ? 0.f : 1.f);
    if (c.nextStart) EXPECT_EQ(next.log.count(c.nextStart), 1u);
    if (c.askedAgain) EXPECT_FALSE(next.log.contains("Consent Given as"));
  }
}

TEST(Consent, ThePrivacyPageCountsAsDealtWithButKeepsTheAnswerAndTheDialog) {
  // Once without any answer, once with a consent already stored (the page must not change it).
  for (std::optional<int> before : {std::optional<int>(), std::optional<int>(1)}) {
    SCOPED_TRACE(before ? "consent stored before" : "nothing stored");
    const FreshDir fresh(before ? "stored" : "empty");
    const fs::path& dir = fresh.path;
    if (before) {
      eng::Log quiet;
      quiet.setQuiet(true);
      eng::SettingsStore(dir, quiet).setInt("setConsent", *before);
    }
    {
      GameStart run(dir);
      run.tap("ConsentPrivacy");
      EXPECT_EQ(run.platform.openedUrls, std::vector<std::string>{"https://example.org/doctor-game/privacy"});
      EXPECT_EQ(run.stored("showConsent"), 1);
      EXPECT_EQ(run.stored("setConsent"), before);
      EXPECT_TRUE(run.dialogUp()) << "the dialog waits for a button";
      EXPECT_EQ(run.w.timeScale(), 0.f);
      // The app is closed here, without an answer.
    }
    GameStart next(dir);
    EXPECT_FALSE(next.dialogUp());
    EXPECT_EQ(next.w.timeScale(), 1.f);
    EXPECT_EQ(next.log.count(before ? "Consent Given as True" : "Consent Given as False"), 1u);
    EXPECT_EQ(next.stored("setConsent"), before);
  }
}

// A web address or the notice that comes with the game ("privacy.html"); nothing else.
TEST(Consent, ThePrivacyAddressMustBeAWebAddressOrAPageOfTheGame) {
  eng::Log log;
  log.setQuiet(true);
  eng::SceneLoader loader(".", log);
  const auto build = [&](const char* address) {
    nlohmann::json doc = nlohmann::json::parse(kConsentScene);
    doc["objects"][0]["components"][0]["fields"]["PrivacyPolicy"] = address;
    eng::World scratch(log);
    eng::installBuiltIns(scratch);
    game::registerConsentAndAnalytics(scratch);
    std::vector<std::string> errors;
    loader.buildFrom(scratch, doc, "Splash.json", errors);
    return errors;
  };
  for (const char* good : {"privacy.html", "https://example.org/privacy"})
    EXPECT_EQ(build(good), std::vector<std::string>{}) << good;
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "../privacy.html", "docs/privacy.html",
                          "privacy.md", "https://"}) {
    SCOPED_TRACE(bad);
    const std::vector<std::string> errors = build(bad);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Splash.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("PrivacyPolicy"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("http or https"), std::string::npos) << errors[0];
  }
}

}  // namespace

namespace {

// The whole game: the splash's own dialog, answered by a tap, and the ad requests of the next start.
struct GameRun {
  std::unique_ptr<app::Session> s;
  explicit GameRun(const fs::path& dataDir) {
    app::Options o;
    o.assets = DG_TEST_ASSETS;
    o.dataDir = dataDir;
    o.quiet = true;
    s = std::make_unique<app::Session>(o);
    std::vector<std::string> errors;
    EXPECT_TRUE(s->start(errors)) << (errors.empty() ? "" : errors[0]);
    s->frame();
  }
  // The "npa" extra of every request for an ad of the primary network's four formats so far.
  std::vector<std::string> primaryNpa() const {
    std::vector<std::string> out;
    for (const char* load : {"interstitial.load", "banner.load", "largeBanner.load", "rewarded.load"})
      for (const sdk::Record& r : s->services().recordsNamed("ads", load))
        out.push_back(r.args["extras"].value("npa", "<none>"));
    return out;
  }
};

TEST(ConsentInTheGame, TheAnswerReachesThePrimaryNetworksRequestsAtTheNextStart) {
  struct Case {
    const char* button;
    const char* line;
    const char* npa;
  };
  for (const Case& c : {Case{"ConsentYes", "Consent Given as True", "0"}, Case{"ConsentNo", "Consent Given as False", "1"}}) {
    SCOPED_TRACE(c.button);
    const FreshDir fresh(c.button);
    const fs::path& dir = fresh.path;
    {
      GameRun first(dir);
      app::Session& s = *first.s;
      ASSERT_NE(s.findActive("ConsentDialog"), nullptr);
      for (const char* b : {"ConsentYes", "ConsentNo", "ConsentDecline", "ConsentPrivacy"})
        EXPECT_NE(s.findActive(b), nullptr) << b;
      EXPECT_EQ(s.world().timeScale(), 0.f);
      // The ad stack starts without waiting for the answer, as refused; the first app-open ad of the run
      // comes up over the dialog and is closed as a player would.
      bool sawAd = false;
      for (int i = 0; i < 600 && !(sawAd && !s.services().fullscreen()); ++i) {
        sawAd = sawAd || s.services().fullscreen().has_value();
        app::closeAdWhenPossible(s);
        s.frame();
      }
      EXPECT_TRUE(sawAd);
      ASSERT_NE(s.findActive("ConsentDialog"), nullptr) << "the question waits under the ad";
      s.pointerDown(app::centreOf(*s.findActive(c.button)));
      s.pointerUp();
      s.frame();
      EXPECT_EQ(s.findActive("ConsentDialog"), nullptr);
      EXPECT_EQ(s.world().timeScale(), 1.f);
      s.frames(60);
      const auto npa = first.primaryNpa();
      ASSERT_FALSE(npa.empty());
      for (const std::string& v : npa) EXPECT_EQ(v, "1") << "an answer counts from the next start";
    }
    GameRun next(dir);
    app::Session& s = *next.s;
    EXPECT_EQ(s.findActive("ConsentDialog"), nullptr);
    EXPECT_EQ(s.world().timeScale(), 1.f);
    EXPECT_EQ(s.log().count(c.line), 1u);
    s.frames(120);
    const auto npa = next.primaryNpa();
    ASSERT_FALSE(npa.empty());
    for (const std::string& v : npa) EXPECT_EQ(v, c.npa);
  }
}

}  // namespace
