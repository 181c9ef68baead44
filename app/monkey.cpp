#include "app/monkey.h"

#include <cmath>
#include <iostream>

#include "app/ads_hooks.h"
#include "app/describe.h"
#include "app/replay.h"
#include "engine/io/input_file.h"
#include "game/ads/audience.h"
#include "game/screens/exit.h"
#include "game/screens/parental_gate.h"
#include "sdk/sim/sim_services.h"
#include "game/state/static_variables.h"

namespace app {

namespace {

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

using Type = eng::InputEvent::Type;
using SV = game::StaticVariables;

// A freeze lasting longer than this with no popup open is a stuck game (popups close in under 1 s).
constexpr int kMaxFrozenFrames = 180;
// Events spent on another screen before the child goes back to the one under test.
constexpr int kMaxAwayEvents = 400;

// Objects that hold the game still while they are open: the pause and exit popups, the consent dialog.
bool holdsTimeStill(const eng::Object& o) {
  const std::string& n = o.name();
  return n.find("Popup") != std::string::npos || n.find("Dialog") != std::string::npos;
}

}  // namespace

Monkey::Monkey(Options opts, std::ostream& out)
    : opts_(std::move(opts)),
      s_(std::make_unique<Session>(opts_)),
      seed_(opts_.seed),
      out_(out),
      rng_(mix(opts_.seed + 0x9E3779B97F4A7C15ull)) {}

bool Monkey::start(std::vector<std::string>& errors) {
  if (!s_->start(errors)) return false;
  applyChoice(opts_);
  return true;
}

void Monkey::countGate() {
  const auto& c = game::ParentalGate::counts();
  gateAsked_ += c.asked;
  gateWrong_ += c.wrong;
  gatePassed_ += c.passed;
}

bool Monkey::restart() {
  countGate();  // the new session starts its counts afresh
  s_.reset();  // the old game is gone before the new one starts, as on the device
  s_ = std::make_unique<Session>(opts_);
  std::vector<std::string> errors;
  if (!start(errors)) {
    problem_ = "the game does not start again: " + (errors.empty() ? std::string("?") : errors[0]);
    return false;
  }
  ++restarts_;
  frozenFrames_ = 0;
  return true;
}

// splitmix64: small, seedable, and the same on every platform. The seed is mixed too, so that seeds
// next to each other start far apart in the sequence rather than one step along it.
int Monkey::uniform(int lo, int hi) {
  const std::uint64_t z = mix(rng_ += 0x9E3779B97F4A7C15ull);
  return lo + static_cast<int>(z % static_cast<std::uint64_t>(hi - lo + 1));
}

bool Monkey::chance(double p) { return uniform(0, 9999) < static_cast<int>(p * 10000); }

eng::Vec2 Monkey::randomPoint() {
  return {static_cast<float>(uniform(-660, 660)), static_cast<float>(uniform(-380, 380))};
}

eng::Object* Monkey::randomObject() {
  std::vector<eng::Object*> up;
  s_->world().forEachObject([&](eng::Object& o) {
    if (o.activeInHierarchy() && o.hasRect()) up.push_back(&o);
  });
  if (up.empty()) return nullptr;
  return up[static_cast<std::size_t>(uniform(0, static_cast<int>(up.size()) - 1))];
}

std::string Monkey::problem() {
  auto& w = s_->world();
  bool popupOpen = false;
  w.forEachObject([&](eng::Object& o) { popupOpen = popupOpen || (o.activeInHierarchy() && holdsTimeStill(o)); });
  const bool frozen = w.timeScale() == 0 && !popupOpen;
  if (frozen && frozenFrames_ == 0) frozenSince_ = event_;
  frozenFrames_ = frozen ? frozenFrames_ + 1 : 0;
  if (frozenFrames_ > kMaxFrozenFrames)
    return "time has been frozen with no popup open since event " + std::to_string(frozenSince_);
  if (SV::CharacterSelect < 1 || SV::CharacterSelect > 3)
    return "patient " + std::to_string(SV::CharacterSelect) + " out of range";
  if (SV::SurgeryNumber < 1 || SV::SurgeryNumber > 2)
    return "ailment " + std::to_string(SV::SurgeryNumber) + " out of range";
  for (const auto& [name, v] : {std::pair{"YellowMedicineAlpha", SV::YellowMedicineAlpha},
                                std::pair{"oitmentOpacity", SV::oitmentOpacity}})
    if (!std::isfinite(v) || v < -1e-4f || v > 1 + 1e-4f) return std::string(name) + " " + std::to_string(v) + " out of 0-1";
  if ((SV::stichBool2 && !SV::stichBool1) || (SV::stichBool3 && !SV::stichBool2) || (SV::stichBool4 && !SV::stichBool3))
    return "a stitch was made before the one before it";
  if (!std::isfinite(w.clock().gameTime) || !std::isfinite(w.timeScale())) return "the clock is not finite";
  // A child alone with the children's build gets past no grown-ups' check: no page opens and no
  // rewarded ad shows.
  if (game::BuildAudience::children()) {
    if (!s_->platform().openedUrls.empty())
      return "a page opened in the children's build: " + eng::excerpt(s_->platform().openedUrls.front());
    auto& sv = s_->services();
    if (const std::size_t shown = sv.count("ads", "rewarded.show") + sv.count("ads", "rewardedInterstitial.show") +
                                  sv.count("mediation", "showRewardedVideo"))
      return std::to_string(shown) + " rewarded ad(s) shown in the children's build";
  }
  return {};
}

void Monkey::frames(int n) {
  for (int i = 0; i < n && problem_.empty(); ++i) {
    s_->frame();
    if (s_->platform().quitRequested) {  // the exit popup's yes: the child starts the game again
      if (!(problem_ = problem()).empty()) return;
      note("the game quit; started again");
      if (!restart()) return;
      continue;
    }
    problem_ = problem();
  }
}

void Monkey::note(std::string what) {
  trail_.push_back("event " + std::to_string(event_) + " (" + s_->world().sceneName() + "): " + std::move(what));
  if (trail_.size() > 24) trail_.erase(trail_.begin());
}

namespace {
std::string nameOf(const eng::Object* o) { return o ? "'" + o->name() + "'" : "a point"; }
}  // namespace

// One random thing a child does. Any frame may restart the game (a scene that quits on a timer, the exit
// popup's yes), so the world is asked for afresh after frames, never kept across them.
void Monkey::act() {
  if (closeAdWhenPossible(*s_) && chance(0.5)) {
    note("close the ad");
    return frames(2);
  }
  const int roll = uniform(0, 99);
  if (roll < 30) {  // a tap on something that is up
    eng::Object* o = randomObject();
    const eng::Vec2 p = o ? centreOf(*o) : randomPoint();
    note("tap " + nameOf(o));
    s_->pointerDown(p);
    frames(uniform(1, 3));
    s_->pointerUp();
    frames(1);
  } else if (roll < 60) {  // a drag from something to somewhere
    eng::Object* o = randomObject();
    const eng::Vec2 from = o ? centreOf(*o) : randomPoint();
    eng::Object* t = chance(0.6) ? randomObject() : nullptr;
    const eng::Vec2 to = t ? centreOf(*t) : randomPoint();
    note("drag " + nameOf(o) + " to " + nameOf(t));
    s_->pointerDown(from);
    frames(1);
    const int steps = uniform(1, 20);
    for (int i = 1; i <= steps && problem_.empty(); ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      s_->pointerMove({eng::lerp(from.x, to.x, k), eng::lerp(from.y, to.y, k)});
      frames(1);
    }
    if (chance(0.9)) {
      s_->pointerUp();
      frames(1);
    }
  } else if (roll < 70) {  // a press, a move or a release on its own
    const int kind = uniform(0, 2);
    const eng::Vec2 p = randomPoint();
    note(kind == 0 ? "press" : kind == 1 ? "move" : "release");
    if (kind == 0) s_->pointerDown(p);
    if (kind == 1) s_->pointerMove(p);
    if (kind == 2) s_->pointerUp();
    frames(1);
  } else if (roll < 86) {
    note("wait");
    frames(uniform(1, 60));
  } else if (roll < 92) {
    note("back");
    s_->world().queueInput({Type::Back});
    frames(1);
  } else {
    note("background and back");
    s_->world().queueInput({Type::Background});
    frames(uniform(1, 20));
    s_->world().queueInput({Type::Foreground});
    frames(1);
  }
}

bool Monkey::run(long events) {
  home_ = s_->world().sceneName();
  for (event_ = 0; event_ < events && problem_.empty(); ++event_) {
    act();
    if (s_->world().sceneName() != home_ && ++awayEvents_ > kMaxAwayEvents && !s_->world().loadPending()) {
      // Back to the screen under test as a fresh start of it would be: no game path leaves a screen
      // with a popup open, so its freeze and the pause popup's flag go with it.
      s_->world().loadSceneNow(home_);
      s_->world().setTimeScale(1);
      game::Exit::stopExitPopUp = false;
      awayEvents_ = 0;
    }
  }
  if (!problem_.empty()) {
    out_ << "monkey: seed " << seed_ << " event " << (event_ - 1) << " in scene " << s_->world().sceneName()
         << ": " << problem_ << "\n";
    for (const auto& t : trail_) out_ << "  " << t << "\n";
    return false;
  }
  out_ << "monkey: seed " << seed_ << " scene " << home_ << ": " << events << " events, " << restarts_
       << " restarts, no problem\n";
  if (game::BuildAudience::children()) {
    countGate();
    out_ << "monkey: children's build: the parental gate asked " << gateAsked_ << " times, " << gateWrong_
         << " wrong answers, passed " << gatePassed_ << " times; no page opened, no rewarded ad shown\n";
  }
  return true;
}

int runMonkey(const Options& opts, long events) {
  Monkey m(opts, std::cout);
  std::vector<std::string> errors;
  if (!m.start(errors)) {
    for (auto& e : errors) std::cerr << e << "\n";
    return 2;
  }
  return m.run(events) ? 0 : 1;
}

}  // namespace app
