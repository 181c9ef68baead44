#pragma once
// A treatment screen as shipped, played through the pointer only: the fixture presses, glides and lets go
// like a finger and reads the scene and the treatment flags to see what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/describe.h"
#include "app/format.h"
#include "app/play_steps.h"
#include "app/session.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_trigger.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/state/static_variables.h"
#include "game/tools/touch_tools.h"

namespace dg_test {

using eng::Object;
using eng::Vec2;

constexpr double kFrame = 1.0 / 60;
constexpr float kNear = 0.01f;

// Services whose ads never fill.
constexpr const char* kNoAds = R"({"formats": {
  "interstitial": {"fill": false}, "banner": {"fill": false}, "largeBanner": {"fill": false},
  "rewarded": {"fill": false}, "appOpen": {"fill": false}, "rewardedInterstitial": {"fill": false},
  "mediationInterstitial": {"fill": false}, "mediationRewarded": {"fill": false}}})";

// A patient and an ailment, as the selection screen leaves them; kEveryChoice holds all six, and
// choiceName names a test case after one.
struct Choice {
  int patient, ailment;
};
inline void PrintTo(const Choice& c, std::ostream* os) { *os << "patient " << c.patient << ", ailment " << c.ailment; }
inline const auto kEveryChoice = ::testing::Values(Choice{1, 1}, Choice{1, 2}, Choice{2, 1}, Choice{2, 2},
                                                   Choice{3, 1}, Choice{3, 2});
inline std::string choiceName(const ::testing::TestParamInfo<Choice>& info) {
  return "Patient" + std::to_string(info.param.patient) + "Ailment" + std::to_string(info.param.ailment);
}

inline std::string safeName(std::string s) {
  for (char& c : s)
    if (c == '/') c = '_';
  return s;
}

class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    s_.reset();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }

  // Loads the screen for a patient and an ailment, as the selection screen would have left them.
  void startScene(const std::string& scene, int patient = 1, int ailment = 1) {
    ASSERT_NO_FATAL_FAILURE(open(scene, "", kNoAds, Choice{patient, ailment}));
    frame();
    game::SoundEffectPlay::takePlayed(world());
  }

  // Starts the game in a fresh data dir (holding `settingsJson` as its settings file when given), at its
  // first scene or at `scene`, with services whose ads never fill unless `sims` says otherwise.
  void open(std::optional<std::string> scene, const std::string& settingsJson = "",
            const std::string& sims = kNoAds, std::optional<Choice> choice = std::nullopt) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir_ = std::filesystem::temp_directory_path() /
               ("dg-screen-" + std::to_string(::getpid()) + "-" + safeName(info->test_suite_name()) + "-" +
                safeName(info->name()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    if (!settingsJson.empty()) std::ofstream(dataDir_ / "settings.json") << settingsJson;
    app::Options o;
    o.assets = assets_;
    o.dataDir = dataDir_;
    o.sims = dataDir_ / "sims.json";
    std::ofstream(o.sims) << sims;
    o.quiet = true;
    o.screen = screen_;
    o.audience = audience_;
    o.scene = std::move(scene);
    if (choice) {
      o.patient = choice->patient;
      o.ailment = choice->ailment;
    }
    s_ = std::make_unique<app::Session>(o);
    playedIn_.clear();
    std::vector<std::string> errors;
    ASSERT_TRUE(s_->start(errors)) << (errors.empty() ? "" : errors[0]);
  }

  // The analytics events logged so far, in order (the names in analytics.jsonl).
  std::vector<std::string> analyticsEvents() const {
    std::vector<std::string> out;
    std::ifstream in(dataDir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find("\"event\":\"");
      if (at == std::string::npos) continue;
      const auto from = at + 9;
      out.push_back(line.substr(from, line.find('"', from) - from));
    }
    return out;
  }
  std::string scene() const { return s_->world().sceneName(); }
  // Taps the object's centre: down and up, one frame each.
  void tap(const std::string& name) {
    press(name);
    release();
  }

  app::Session& session() { return *s_; }
  eng::World& world() const { return s_->world(); }
  // The session's treatment record.
  game::StaticVariables& sv() const { return game::StaticVariables::of(s_->world()); }
  void frame() { s_->frame(); }
  // The device's back key, then the frame that handles it.
  void back() {
    s_->world().queueInput({eng::InputEvent::Type::Back});
    frame();
  }
  void frames(int n) { s_->frames(n); }
  double now() const { return s_->world().clock().gameTime; }

  // The active object of that name, else any object of that name.
  Object& need(const std::string& name) {
    Object* o = s_->findActive(name);
    if (!o) o = s_->world().find(name);
    if (!o) throw std::runtime_error("the scene has no object named '" + name + "'");
    return *o;
  }
  bool active(const std::string& name) { return s_->findActive(name) != nullptr; }
  bool imageOn(const std::string& name) { return game::imageIsOn(need(name)); }
  const std::string& tag(const std::string& name) { return need(name).tag(); }
  Vec2 at(const std::string& name) { return app::centreOf(need(name)); }

  // The places the shipped scene file (data/scenes/<screen>.json, its generator's output) gives an object,
  // the one source a test compares the game's places with: the object's first entry in hierarchy order,
  // its anchored place, and the value of a field of one of its components.
  nlohmann::json sceneEntry(const std::string& name) const {
    std::ifstream in(assets_ / "scenes" / (scene() + ".json"));
    const nlohmann::json file = nlohmann::json::parse(in);
    std::function<const nlohmann::json*(const nlohmann::json&)> find = [&](const nlohmann::json& list) {
      for (const nlohmann::json& o : list) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
          if (const nlohmann::json* c = find(o["children"])) return c;
      }
      return static_cast<const nlohmann::json*>(nullptr);
    };
    const nlohmann::json* o = find(file.at("objects"));
    if (!o) throw std::runtime_error("the scene file has no object named '" + name + "'");
    return *o;
  }
  static Vec2 toVec2(const nlohmann::json& at) { return {at.at(0).get<float>(), at.at(1).get<float>()}; }
  // (An object placed by "pos" has its anchored place there: the screens anchor it at its parent's middle.)
  Vec2 sceneAnchored(const std::string& name) const {
    const nlohmann::json o = sceneEntry(name);
    if (o.contains("rect") && o["rect"].contains("anchored")) return toVec2(o["rect"]["anchored"]);
    return toVec2(o.at("pos"));
  }
  nlohmann::json sceneField(const std::string& name, const std::string& kind, const std::string& field) const {
    const nlohmann::json entry = sceneEntry(name);
    for (const nlohmann::json& c : entry.at("components"))
      if (c.value("type", "") == kind) return c.at("fields").at(field);
    throw std::runtime_error("'" + name + "' has no " + kind + " in the scene file");
  }
  float alpha(const std::string& name) { return game::imageOf(need(name))->alpha(); }
  bool hasTrigger(const std::string& name) { return need(name).get<eng::BoxTrigger>() != nullptr; }
  eng::AudioSource& effectsSource() { return *need("SoundEffects").get<eng::AudioSource>(); }
  game::TouchTools& tools() { return *need("GameManager").get<game::TouchTools>(); }

  // A placed hint: image on, on its tween's path, which runs from `from` to `to`.
  void expectHintAt(const std::string& name, eng::Vec3 from, eng::Vec3 to) {
    Object& h = need(name);
    EXPECT_TRUE(game::imageIsOn(h)) << name;
    auto* t = h.get<eng::TweenPosition>();
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->from, from) << name;
    EXPECT_EQ(t->to, to) << name;
    EXPECT_EQ(h.localPosition().x, from.x) << name;
  }
  // The hint where the shipped scene says the step of `owner` (its component `kind`) puts it: the ends
  // of its bob are that component's fields PREFIXFrom and PREFIXTo.
  void expectHintAsTheSceneSays(const std::string& name, const std::string& owner, const std::string& kind,
                                const std::string& prefix = "hint") {
    auto place = [&](const char* end) {
      const auto v = sceneField(owner, kind, prefix + end).template get<std::vector<float>>();
      return eng::Vec3{v.at(0), v.at(1), v.size() > 2 ? v[2] : 0.f};
    };
    expectHintAt(name, place("From"), place("To"));
  }

  // Whether the trigger areas of the two objects overlap now (the next contact pass reports it).
  bool touching(const std::string& a, const std::string& b) {
    auto* ta = need(a).get<eng::BoxTrigger>();
    auto* tb = need(b).get<eng::BoxTrigger>();
    return ta && tb && eng::BoxTrigger::overlap(ta->worldBox(), tb->worldBox());
  }

  // Sound effects played since the last call, counted by slot name.
  int played(const std::string& slot) {
    int n = 0;
    for (const auto& p : game::SoundEffectPlay::takePlayed(world())) n += p == slot;
    return n;
  }

  // The finger.
  void press(const std::string& name) { pressAt(at(name)); }
  void pressAt(Vec2 p) {
    s_->pointerDown(p);
    frame();
  }
  // Glides from where the finger is to `to` in `steps` moves, one frame each; stops early once `until`
  // holds. Returns whether `until` held.
  bool glide(Vec2 to, int steps = 8, const std::function<bool()>& until = {}) {
    const Vec2 from = s_->pointer();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      s_->pointerMove({eng::lerp(from.x, to.x, t), eng::lerp(from.y, to.y, t)});
      frame();
      if (until && until()) return true;
    }
    return false;
  }
  void glideBy(float dx, float dy, int steps = 1) {
    const Vec2 p = s_->pointer();
    glide({p.x + dx, p.y + dy}, steps);
  }
  void release() {
    s_->pointerUp();
    frame();
  }

  // Runs frames until `done` holds and returns the game seconds that took; a step that does not come
  // within `timeout` fails the test.
  double waitUntil(const std::function<bool()>& done, const std::string& what, double timeout = 10) {
    const double t0 = now();
    while (!done()) {
      if (now() - t0 > timeout) throw std::runtime_error("waited " + app::formatNumber(timeout) + " s for " + what);
      frame();
    }
    return now() - t0;
  }
  void waitSeconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  void waitUnlocked(const std::string& tool) {
    waitUntil([&] { return tag(tool) == game::kUntagged; }, tool + " to be unlocked");
  }

  // Takes the tool, glides it onto the target until `done` and lets go. Returns the game time at which
  // `done` first held.
  double dragOnto(const std::string& tool, const std::string& target, const std::function<bool()>& done) {
    press(tool);
    const bool hit = glide(at(target), 12, done);
    const double when = now();
    release();
    if (!hit) throw std::runtime_error(tool + " laid on " + target + " did not do its step");
    return when;
  }
  // --- The screen's steps as the autoplay plays them (app/play_steps.h) ---

  // The steps of the screen on show.
  const app::ScreenPlay& plan() {
    const app::ScreenPlay* p = app::screenPlay(scene());
    if (!p) throw std::runtime_error("no play steps for the scene " + scene());
    return *p;
  }
  // Its step named `name`: a "step NAME done" name, else "KIND THING [PLACE]" (app::PlayStep::line).
  const app::PlayStep& step(const std::string& name) {
    const int i = plan().find(name);
    if (i < 0) throw std::runtime_error("the scene " + scene() + " has no play step '" + name + "'");
    return plan().steps[static_cast<std::size_t>(i)];
  }
  // Plays the screen's steps with the autoplay, from the first not played yet through the next step named
  // `name`; a step that gets stuck fails the test.
  void playThrough(const std::string& name) {
    const std::size_t last = ahead(name);
    std::ostringstream out;
    app::Autoplayer player(session(), out);
    if (!player.playSteps(plan(), played_, last + 1))
      throw std::runtime_error("the play steps up to '" + name + "' got stuck: " + out.str());
    played_ = last + 1;
  }
  // The next step named `name` done by the test's own gestures: playThrough goes on after it.
  void skipThrough(const std::string& name) { played_ = ahead(name) + 1; }
  // The tool of the next step named `name` laid on its place by dragOnto below (the steps before it are
  // left to the test); returns when the step was done.
  double layStep(const std::string& name) {
    const app::PlayStep& st = plan().steps[ahead(name)];
    const double when =
        dragOnto(st.thing.in(world()), st.place.in(world()), [&] { return st.until.holds(session()); });
    skipThrough(name);
    return when;
  }
  // The index of the next step named `name` not played yet.
  std::size_t ahead(const std::string& name) {
    if (playedIn_ != scene()) playedIn_ = scene(), played_ = 0;
    const int i = plan().find(name, played_);
    if (i < 0) throw std::runtime_error("the play step '" + name + "' is not ahead on " + scene());
    return static_cast<std::size_t>(i);
  }

  // Takes the tool, glides it along `path` and lets go.
  void dragAlong(const std::string& tool, const std::vector<Vec2>& path) {
    press(tool);
    for (Vec2 p : path) glide(p, 8);
    release();
  }

 protected:
  std::filesystem::path assets_ = DG_TEST_ASSETS;
  std::filesystem::path dataDir_;
  Vec2 screen_{1280, 720};  // the headless screen's size in pixels, set before open
  game::Audience audience_ = game::Audience::General;  // who the build is for, set before open
  std::unique_ptr<app::Session> s_;
  std::string playedIn_;  // the scene whose steps playThrough has played up to played_
  std::size_t played_ = 0;
};

}  // namespace dg_test
