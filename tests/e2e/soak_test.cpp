// Random fingers on the real game: seeded runs of presses, glides, drags, taps, stray releases, back
// presses and trips to the background, fed through the same input path as the device's. The fingers lean
// towards the tools and the spots they belong on, so a run gets deep into the wound surgery, and after
// every frame the treatment state must still make sense and the log must hold no unexpected error.
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/describe.h"
#include "app/session.h"
#include "engine/io/settings_store.h"
#include "game/ads/consent_script.h"
#include "game/common/scene_helpers.h"
#include "game/state/static_variables.h"
#include "game/tools/touch_tools.h"

namespace {

using eng::Vec2;
using SV = game::StaticVariables;
using Type = eng::InputEvent::Type;

// Services whose ads never fill: nothing covers the screen.
constexpr const char* kNoAds = R"({"formats": {
  "interstitial": {"fill": false}, "banner": {"fill": false}, "largeBanner": {"fill": false},
  "rewarded": {"fill": false}, "appOpen": {"fill": false}, "rewardedInterstitial": {"fill": false},
  "mediationInterstitial": {"fill": false}, "mediationRewarded": {"fill": false}}})";

// Error lines the game writes on its own in these runs. The wound screen's controls look up the menu
// music, which only the main menu keeps alive; a run that starts on the wound screen never saw it.
constexpr std::array<std::string_view, 1> kKnownErrors = {
    "looked up 'BackgroundMusic', which the scene does not hold",
};

// The tools of the wound screen and the spots each belongs on (the knife also cuts downwards).
struct ToolSpots {
  const char* tool;
  std::vector<const char*> spots;
};
const std::vector<ToolSpots> kTools = {
    {"trayCotton", {"oitment"}},
    {"trayKnife", {"knifeCollider"}},
    {"trayScissor2", {"scissor2Collider"}},
    {"trayScissor1", {"scissor1Collider"}},
    {"trayCamera", {"cameraCollider"}},
    {"Tool1clamp", {"bone1", "bone2", "bone3"}},
    {"dropperTray", {"dropperCollide"}},
    {"dropper", {"dropperCollide"}},
    {"needle", {"stichCollider1", "stichCollider2", "stichCollider3", "stichCollider4"}},
};
const std::vector<const char*> kSpots = {
    "oitment",        "knifeCollider",  "scissor2Collider", "scissor1Collider", "cameraCollider",
    "stichCollider1", "stichCollider2", "stichCollider3",   "stichCollider4",   "bone1",
    "bone2",          "bone3",          "dropperCollide",   "NextGameplay2",    "SettingButton"};

// A snapshot of the treatment record.
struct Treatment {
  float yellow = 0, oitment = 0;
  bool oitmentDone = false, knife = false, scissor1 = false, scissor2 = false, camera = false;
  std::array<bool, 4> stitched{}, canStitch{};
  std::array<bool, 3> bones{};
  bool dropper = false;
  int patient = 1, ailment = 1;

  static Treatment now() {
    Treatment t;
    t.yellow = SV::YellowMedicineAlpha;
    t.oitment = SV::oitmentOpacity;
    t.oitmentDone = SV::oitmentBool;
    t.knife = SV::knifeBool;
    t.scissor1 = SV::scissor1Bool;
    t.scissor2 = SV::scissor2Bool;
    t.camera = SV::cameraBool;
    t.stitched = {SV::stichBool1, SV::stichBool2, SV::stichBool3, SV::stichBool4};
    t.canStitch = {SV::canStich1, SV::canStich2, SV::canStich3, SV::canStich4};
    t.bones = {SV::bone1Surgery, SV::bone2Surgery, SV::bone3Surgery};
    t.dropper = SV::dropperCollide;
    t.patient = SV::CharacterSelect;
    t.ailment = SV::SurgeryNumber;
    return t;
  }
  // The step flags in the order the screen's steps come; each step is done once and stays done.
  std::vector<std::pair<const char*, bool>> steps() const {
    return {{"oitmentBool", oitmentDone}, {"knifeBool", knife},       {"scissor1Bool", scissor1},
            {"scissor2Bool", scissor2},   {"cameraBool", camera},     {"bone1Surgery", bones[0]},
            {"bone2Surgery", bones[1]},   {"bone3Surgery", bones[2]}, {"stichBool1", stitched[0]},
            {"stichBool2", stitched[1]},  {"stichBool3", stitched[2]}, {"stichBool4", stitched[3]}};
  }
  int stepsDone() const {
    int n = 0;
    for (auto& [name, done] : steps()) n += done;
    return n;
  }
};

// What must hold after every frame; `before` is the previous frame's record in the same scene (nullptr
// right after a scene load, when a reset may have cleared it), `treating` whether that scene is a
// treatment screen, where nothing chooses another patient. Empty when all is well.
std::string brokenRule(const Treatment& t, const Treatment* before, bool treating) {
  std::ostringstream why;
  auto opacity = [&](const char* name, float now, float was) {
    if (!(now >= 0 && now <= 1.05f)) why << name << " " << now << " is outside 0..1.05; ";
    if (before && now < was) why << name << " fell from " << was << " to " << now << "; ";
  };
  opacity("YellowMedicineAlpha", t.yellow, before ? before->yellow : 0);
  opacity("oitmentOpacity", t.oitment, before ? before->oitment : 0);
  if (t.oitmentDone != (t.oitment >= 1.0f))
    why << "oitmentBool " << t.oitmentDone << " with oitmentOpacity " << t.oitment << "; ";
  const auto steps = t.steps();
  for (std::size_t i = 1; i < steps.size(); ++i)
    if (steps[i].second && !steps[i - 1].second)
      why << steps[i].first << " is set before " << steps[i - 1].first << "; ";
  if (before) {
    const auto was = before->steps();
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (was[i].second && !steps[i].second) why << steps[i].first << " was cleared; ";
  }
  if (std::count(t.canStitch.begin(), t.canStitch.end(), true) > 1) why << "two stitch stages are open; ";
  if (!t.stitched[0] && !t.canStitch[0]) why << "canStich1 is false before the first stitch; ";
  for (std::size_t n = 1; n < 4; ++n)
    if (t.canStitch[n] && !t.stitched[n - 1]) why << "canStich" << n + 1 << " is open before stitch " << n << "; ";
  if (t.dropper && !t.bones[2]) why << "dropperCollide is set before the third bone; ";
  if (t.patient < 1 || t.patient > 3 || t.ailment < 1 || t.ailment > 2)
    why << "patient " << t.patient << " ailment " << t.ailment << "; ";
  if (treating && before && (t.patient != before->patient || t.ailment != before->ailment))
    why << "the patient or the ailment changed on a treatment screen; ";
  return why.str();
}

bool knownError(std::string_view line) {
  return std::any_of(kKnownErrors.begin(), kKnownErrors.end(),
                     [&](std::string_view k) { return line.find(k) != std::string::npos; });
}

struct SoakCase {
  std::string name;
  std::uint32_t seed;
  std::string scene;  // empty: the first scene, with the consent dialog
  int patient, ailment;
  bool ads;  // the services fill their ads (full-screen ads come up over the game)
  int frames;
};

std::ostream& operator<<(std::ostream& os, const SoakCase& c) { return os << c.name; }

// The random finger and the checks after each frame.
class Soak {
 public:
  Soak(app::Session& s, const SoakCase& c) : s_(s), c_(c), rng_(c.seed) {}

  // Runs the case; returns the first problem found, or an empty string.
  std::string run() {
    home_ = s_.world().sceneName();
    rebase();
    while (frame_ < c_.frames && problem_.empty()) act();
    return problem_;
  }
  int furthest() const { return furthest_; }
  int treatments() const { return treatments_; }
  int frames() const { return frame_; }
  std::string trail() const {
    std::string out;
    for (const auto& a : trail_) out += "  " + a + "\n";
    return out;
  }

 private:
  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(uniform(0, static_cast<int>(v.size()) - 1))];
  }

  static bool onScreen(Vec2 p) { return p.x > -640 && p.x < 640 && p.y > -360 && p.y < 360; }

  // Active objects of the given names whose centre is on the screen (a finger can reach them).
  std::vector<eng::Object*> reachable(const std::vector<const char*>& names) {
    std::vector<eng::Object*> out;
    for (const char* n : names)
      if (eng::Object* o = s_.findActive(n); o && onScreen(app::centreOf(*o))) out.push_back(o);
    return out;
  }
  std::vector<eng::Object*> everyActive() {
    std::vector<eng::Object*> out;
    s_.world().forEachObject([&](eng::Object& o) {
      if (o.activeInHierarchy() && o.hasRect()) out.push_back(&o);
    });
    return out;
  }
  Vec2 anywhere() { return {real(-660, 660), real(-380, 380)}; }

  // The knife at the cut line cuts when dragged downwards, although it is locked.
  bool cutting(const eng::Object& o) const { return o.name() == "trayKnife" && SV::knifeBool; }
  bool usable(const eng::Object& o) const { return !o.compareTag(game::kNotMove) || cutting(o); }

  // Where a finger goes down: mostly on a tool that can be used now, else on any tool, any object or
  // anywhere at all.
  Vec2 pressPoint(std::string& what) {
    const int roll = uniform(0, 99);
    if (roll < 70) {
      std::vector<const char*> names;
      for (const auto& t : kTools) names.push_back(t.tool);
      auto tools = reachable(names);
      std::vector<eng::Object*> now;
      for (eng::Object* o : tools)
        if (usable(*o)) now.push_back(o);
      if (roll < 60 && !now.empty()) tools = now;
      if (!tools.empty()) {
        eng::Object* o = pick(tools);
        what = o->name();
        return jitter(app::centreOf(*o), 10);
      }
    }
    if (roll < 90) {
      auto all = everyActive();
      if (!all.empty()) {
        eng::Object* o = pick(all);
        what = o->name();
        return jitter(app::centreOf(*o), 10);
      }
    }
    what = "a point";
    return anywhere();
  }
  // Where a glide goes next with the tool in hand: mostly to its spots, else to any spot, somewhere
  // near (mostly downwards: the knife cuts so), any object, or anywhere.
  Vec2 glidePoint(const std::string& holding) {
    const Vec2 p = s_.pointer();
    if (holding == "trayKnife" && SV::knifeBool && chance(0.7)) return {p.x + real(-8, 8), p.y - real(20, 150)};
    const int roll = uniform(0, 99);
    if (roll < 50)
      for (const auto& t : kTools)
        if (holding == t.tool)
          if (auto spots = reachable(t.spots); !spots.empty()) return jitter(app::centreOf(*pick(spots)), 40);
    if (roll < 60)
      if (auto spots = reachable(kSpots); !spots.empty()) return jitter(app::centreOf(*pick(spots)), 40);
    if (roll < 85) return {p.x + real(-120, 120), p.y + real(-200, 100)};
    if (roll < 93)
      if (auto all = everyActive(); !all.empty()) return app::centreOf(*pick(all));
    return anywhere();
  }
  Vec2 jitter(Vec2 p, float r) { return {p.x + real(-r, r), p.y + real(-r, r)}; }

  void note(std::string what) {
    trail_.push_back("frame " + std::to_string(frame_) + ": " + std::move(what));
    if (trail_.size() > 12) trail_.erase(trail_.begin());
  }
  static std::string at(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
  }

  // One random thing a child does.
  void act() {
    if (eng::Object* close = s_.findActive("AdClose"); close && chance(0.3)) {
      note("tap the ad's close control");
      s_.pointerDown(app::centreOf(*close));
      step();
      s_.pointerUp();
      step();
      return;
    }
    const int roll = uniform(0, 99);
    if (roll < 45) {
      drag();
    } else if (roll < 62) {
      std::string what;
      const Vec2 p = pressPoint(what);
      note("tap " + what + " " + at(p));
      s_.pointerDown(p);
      step();
      idle(uniform(0, 3));
      s_.pointerUp();
      step();
    } else if (roll < 64) {
      // A slow frame: several pointer events arrive together.
      std::string what, all = "burst";
      for (int i = uniform(2, 6); i > 0; --i) {
        const int kind = uniform(0, 2);
        const Vec2 p = kind == 2 ? s_.pointer() : kind == 0 ? pressPoint(what) : glidePoint(what);
        if (kind == 0) s_.pointerDown(p);
        if (kind == 1) s_.pointerMove(p);
        if (kind == 2) s_.pointerUp();
        all += std::string(kind == 0 ? " down " : kind == 1 ? " move " : " up ") + at(p);
      }
      note(all);
      step();
    } else if (roll < 67) {
      const Vec2 p = anywhere();
      note("move without pressing to " + at(p));
      s_.pointerMove(p);
      step();
    } else if (roll < 70) {
      note("release without a press");
      s_.pointerUp();
      step();
    } else if (roll < 85) {
      const int n = uniform(1, 90);
      note("wait " + std::to_string(n) + " frames");
      idle(n);
    } else if (roll < 88) {
      note("long frames");
      for (int i = uniform(1, 5); i > 0; --i) step(eng::Clock::kMaxStep);
    } else if (roll < 93) {
      note("back");
      s_.world().queueInput({Type::Back});
      step();
    } else {
      const bool returns = chance(0.85);
      note(returns ? "background and back" : chance(0.5) ? "background" : "foreground");
      s_.world().queueInput({returns || chance(0.5) ? Type::Background : Type::Foreground});
      step();
      if (returns) {
        idle(uniform(0, 40));
        s_.world().queueInput({Type::Foreground});
        step();
      }
    }
  }

  // Press, glide through a few points, and usually let go (a finger still down is pressed again by the
  // next gesture, which cancels the first).
  void drag() {
    std::string what;
    const Vec2 from = pressPoint(what);
    s_.pointerDown(from);
    step();
    std::string path = "drag " + what + " from " + at(from);
    for (int legs = uniform(1, 4); legs > 0 && problem_.empty(); --legs) {
      const Vec2 a = s_.pointer(), b = glidePoint(what);
      const int n = uniform(1, 24);
      path += " to " + at(b);
      for (int i = 1; i <= n && problem_.empty(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        s_.pointerMove({eng::lerp(a.x, b.x, t), eng::lerp(a.y, b.y, t)});
        step();
      }
      if (chance(0.3)) idle(uniform(1, 30));
    }
    const bool lift = chance(0.88);
    note(path + (lift ? "" : ", finger left down"));
    if (lift) {
      s_.pointerUp();
      step();
    }
  }

  void idle(int n) {
    for (int i = 0; i < n && problem_.empty(); ++i) step();
  }

  void rebase() {
    before_ = Treatment::now();
    marker_ = s_.world().sceneRoots().empty() ? eng::Ref() : eng::Ref(*s_.world().sceneRoots().front());
    consentShown_ = consentAsked();
  }

  int consentAsked() { return s_.world().settings().getInt(game::ConsentScript::kShowConsentKey, 0); }

  // One frame, then the checks.
  void step(double dt = eng::Clock::kFixedStep) {
    s_.frame(dt);
    ++frame_;
    auto& w = s_.world();
    const bool reloaded = !marker_.get();  // the scene (even the same one) was built again this frame
    const Treatment t = Treatment::now();
    const std::string& scene = w.sceneName();
    const bool treating = scene == "Gameplay1" || scene == "GamePlay2" || scene == "GamePlay3";
    std::string why = brokenRule(t, reloaded ? nullptr : &before_, treating);
    furthest_ = std::max(furthest_, t.stepsDone());
    if (w.sceneName() == "GamePlay2") {
      // Three drops at most, and only once the dropper hangs over the wound after the third bone; the
      // incision grows by one step at a time only while it is short of its full length.
      if (const auto* tools = w.findComponent<game::TouchTools>()) {
        if (tools->dropperCount < 0 || tools->dropperCount > 3)
          why += "dropperCount " + std::to_string(tools->dropperCount) + "; ";
        if (tools->dropperCount > 0 && !t.bones[2]) why += "a drop fell before the third bone; ";
      }
      if (const eng::Object* cut = w.find("cut"); cut && cut->localScale().y > 1.0062f + 1e-4f)
        why += "the incision is longer than full: " + std::to_string(cut->localScale().y) + "; ";
    }
    if (w.sceneName() == "Splash") {
      // The consent question holds the game still exactly while it is open, and once dealt with it is
      // not due again.
      eng::Object* dialog = w.find("ConsentDialog");
      const bool open = dialog && dialog->activeInHierarchy();
      if (open != (w.timeScale() == 0)) why += "consent dialog open " + std::to_string(open) + " at time scale " +
                                              std::to_string(w.timeScale()) + "; ";
      if (consentShown_ == 1 && consentAsked() != 1) why += "the consent question is due again; ";
    }
    const auto& lines = s_.log().lines();
    for (; logSeen_ < lines.size(); ++logSeen_)
      if (lines[logSeen_].level == eng::Log::Level::Error && !knownError(lines[logSeen_].text))
        why += "error line: " + std::string(lines[logSeen_].text) + "; ";
    if (!why.empty()) {
      problem_ = "frame " + std::to_string(frame_) + " in scene " + w.sceneName() + ": " + why;
      return;
    }
    // A finished treatment is played again from the start, as the restart control does.
    if (SV::stichBool4 && ++finished_ > 240) {
      note("treatment " + std::to_string(++treatments_) + " finished; again from the start");
      w.loadSceneNow(home_);
      SV::resetAllVariables();
      finished_ = 0;
    }
    // A child who left the screen comes back to it after a while.
    if (w.sceneName() != home_ && ++away_ > 120 && !w.loadPending()) {
      note("back to " + home_);
      w.loadScene(home_);
      away_ = 0;
    }
    rebase();
  }

  app::Session& s_;
  const SoakCase& c_;
  std::mt19937 rng_;
  std::string home_;
  Treatment before_;
  eng::Ref marker_;
  int consentShown_ = 0;
  std::size_t logSeen_ = 0;
  int frame_ = 0, away_ = 0, furthest_ = 0, finished_ = 0, treatments_ = 0;
  std::string problem_;
  std::vector<std::string> trail_;
};

class SoakTest : public ::testing::TestWithParam<SoakCase> {
 protected:
  dg_test::TempDir tmp_{"soak"};
  std::filesystem::path dataDir_ = tmp_.path;
};

TEST_P(SoakTest, RandomFingersKeepTheTreatmentStateSound) {
  const SoakCase& c = GetParam();
  app::Options o;
  o.assets = DG_TEST_ASSETS;
  o.dataDir = dataDir_;
  if (!c.ads) {
    o.sims = dataDir_ / "no-ads.json";
    std::ofstream(o.sims) << kNoAds;
  }
  o.quiet = true;
  o.seed = c.seed;
  if (!c.scene.empty()) o.scene = c.scene;
  o.patient = c.patient;  // the screen's pictures are the chosen patient's from the start
  o.ailment = c.ailment;
  app::Session s(o);
  std::vector<std::string> errors;
  ASSERT_TRUE(s.start(errors)) << (errors.empty() ? "" : errors[0]);
  SV::CharacterSelect = c.patient;
  SV::SurgeryNumber = c.ailment;

  const auto t0 = std::chrono::steady_clock::now();
  Soak soak(s, c);
  const std::string problem = soak.run();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(problem, "") << "seed " << c.seed << ", last gestures:\n" << soak.trail();
  std::printf("[ soak     ] %s: %d frames, %d treatments finished, at most %d steps done, %.0f ms\n", c.name.c_str(),
              soak.frames(), soak.treatments(), soak.furthest(), ms);
}

// Both ailments, all three patients, with and without ads over the game; and the first scene, where
// the consent dialog holds the game still until it is answered.
const SoakCase kCases[] = {
    {"wound_p1_leg_noads", 1, "GamePlay2", 1, 1, false, 12000},
    {"wound_p2_hand_noads", 2, "GamePlay2", 2, 2, false, 12000},
    {"wound_p3_leg_ads", 3, "GamePlay2", 3, 1, true, 12000},
    {"wound_p1_hand_ads", 4, "GamePlay2", 1, 2, true, 12000},
    {"consent_ads", 6, "", 1, 1, true, 3000},
    {"consent_noads", 7, "", 1, 1, false, 3000},
};

// DG_SOAK_SEEDS=N adds N more seeds (every fourth on the first scene) for a longer soak by hand.
std::vector<SoakCase> cases() {
  std::vector<SoakCase> v(std::begin(kCases), std::end(kCases));
  const char* more = std::getenv("DG_SOAK_SEEDS");
  for (int i = 0, n = more ? std::atoi(more) : 0; i < n; ++i) {
    const auto seed = static_cast<std::uint32_t>(1000 + i);
    if (i % 4 == 3)
      v.push_back({"extra" + std::to_string(seed), seed, "", 1, 1, i % 8 == 3, 3000});
    else
      v.push_back({"extra" + std::to_string(seed), seed, "GamePlay2", 1 + i % 3, 1 + (i / 3) % 2, i % 2 == 0, 12000});
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<SoakCase>& i) { return i.param.name; });

}  // namespace
