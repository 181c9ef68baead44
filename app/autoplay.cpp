#include "app/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/describe.h"
#include "app/ads_hooks.h"
#include "app/format.h"
#include "app/replay.h"
#include "engine/ui/ui_system.h"
#include "sdk/sim/sim_services.h"

namespace app {

bool Autoplayer::adUp() { return s_.services().fullscreen().has_value(); }

bool Autoplayer::dealWithAd() {
  if (!adUp()) return false;
  if (s_.world().system<eng::UiSystem>() && eng::uiOf(s_.world())->pointerState().down) {
    s_.pointerUp();
    s_.frame();
  }
  for (int i = 0; i < 60 * 30 && adUp(); ++i) {
    closeAdWhenPossible(s_);
    s_.frame();
  }
  return true;
}

void Autoplayer::frame() {
  if (everyFrame_) everyFrame_(s_);
  if (dealWithAd()) interrupted_ = true;
  s_.frame();
  if (reportScenes_ && s_.world().sceneName() != lastScene_) {
    lastScene_ = s_.world().sceneName();
    out_ << "scene " << lastScene_ << "\n";
  }
}

bool Autoplayer::attempt(const std::function<bool()>& gesture) {
  for (int tries = 0; tries < 5; ++tries) {
    dealWithAd();
    interrupted_ = false;
    if (gesture()) return true;
    if (!interrupted_) return false;  // stuck for a reason of its own
    stuck_.clear();
  }
  return false;
}

bool Autoplayer::waitUntil(const std::function<bool()>& done, const std::string& what, double timeout) {
  const double until = s_.world().clock().gameTime + timeout;
  const double realUntil = s_.world().clock().realTime + timeout * 4;
  while (!done()) {
    if (s_.world().clock().gameTime >= until || s_.world().clock().realTime >= realUntil) {
      stuck_ = what;
      out_ << "stuck: waited " << formatNumber(timeout) << " s for " << what << " (scene "
           << s_.world().sceneName() << ")\n";
      return false;
    }
    frame();
  }
  return true;
}

eng::Object* Autoplayer::active(const std::string& name) { return s_.findActive(name); }

eng::Vec2 Autoplayer::centre(const std::string& name) {
  eng::Object* o = active(name);
  return o ? centreOf(*o) : s_.pointer();
}

bool Autoplayer::press(const std::string& name) {
  eng::Object* o = active(name);
  if (!o) return false;
  s_.pointerDown(centreOf(*o));
  frame();
  return true;
}

void Autoplayer::glideTo(eng::Vec2 to, int steps) {
  const eng::Vec2 from = s_.pointer();
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    s_.pointerMove({eng::lerp(from.x, to.x, t), eng::lerp(from.y, to.y, t)});
    frame();
  }
}

void Autoplayer::release() {
  s_.pointerUp();
  frame();
}

void Autoplayer::step(const std::string& name) {
  out_ << "step " << name << " done\n";
  if (afterStep_) afterStep_(s_, name);
}

void Autoplayer::picture(const std::string& name) {
  if (afterStep_) afterStep_(s_, name);
}

// Presses the tool, glides it onto the target and lets go once the step has reacted (or after the glide).
bool Autoplayer::dragOnto(const std::string& tool, const std::string& target, const std::function<bool()>& done,
                          const std::string& what) {
  if (!press(tool)) {
    stuck_ = what;
    out_ << "stuck: no active '" << tool << "' to drag for " << what << "\n";
    return false;
  }
  glideTo(centre(target), 12);
  for (int i = 0; i < 5 && !done() && !interrupted_; ++i) frame();
  if (interrupted_) return false;
  release();
  return waitUntil(done, what);
}

bool Autoplayer::stroke(const PlayStep& st, const std::string& tool, const std::string& place) {
  auto done = [&] { return st.until.holds(s_); };
  if (!press(tool)) return false;
  if (st.act == Act::Rub) {
    const eng::Vec2 spot = centre(place);
    glideTo(spot, st.glide);
    for (int i = 0; i < st.strokes && !done() && !interrupted_; ++i) {
      glideTo({spot.x + st.by.x, spot.y + st.by.y}, 3);
      glideTo(spot, 3);
    }
  } else {
    if (!place.empty() && !st.laid.holds(s_)) {
      glideTo(centre(place), st.glide);
      if (interrupted_ || !waitUntil([&] { return st.laid.holds(s_); }, st.laidWhat, 5)) return false;
    }
    for (int i = 0; i < st.strokes && !done() && !interrupted_; ++i) {
      const eng::Vec2 p = s_.pointer();
      s_.pointerMove({p.x + st.by.x, p.y + st.by.y});
      frame();
    }
  }
  if (interrupted_) return false;
  release();
  return waitUntil(done, st.what, st.timeout);
}

bool Autoplayer::play(const PlayStep& st) {
  const std::string& thing = st.thing.in(s_.world());
  const std::string& place = st.place.in(s_.world());
  auto done = [&] { return st.until.holds(s_); };
  bool ok = false;
  switch (st.act) {
    case Act::Wait:
      ok = waitUntil(done, st.what, st.timeout);
      break;
    case Act::Tap:
      ok = attempt([&] {
        if (!st.ready.empty() && !waitUntil([&] { return st.ready.holds(s_); }, st.readyWhat)) return false;
        if (!(!st.skip.empty() && st.skip.holds(s_)) && !tap(thing)) return false;
        if (!st.ready.empty() && interrupted_) return false;
        return waitUntil(done, st.what, st.timeout);
      });
      break;
    case Act::Drag:
      ok = attempt([&] { return dragOnto(thing, place, done, st.what); });
      break;
    case Act::Rub:
    case Act::Cut:
    case Act::Push:
      ok = attempt([&] { return stroke(st, thing, place); });
      break;
  }
  if (ok && !st.report.empty()) step(st.report);
  return ok;
}

bool Autoplayer::playSteps(const ScreenPlay& screen, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < std::min(to, screen.steps.size()); ++i)
    if (!play(screen.steps[i])) return false;
  return true;
}

bool Autoplayer::playScene(const std::string& scene) {
  started_ = s_.world().clock().gameTime;
  const ScreenPlay* screen = screenPlay(scene);
  if (!screen || !playSteps(*screen)) return false;
  picture("next");
  out_ << "completed scene=" << scene << " seconds=" << formatNumber(s_.world().clock().gameTime - started_)
       << "\n";
  return true;
}

int runGameAutoplay(const Options& opts, ShotFn shot);

std::function<void(Session&, const std::string&)> picturesInto(const std::filesystem::path& dir, ShotFn shot) {
  if (dir.empty() || !shot) return {};
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return [dir, shot, n = 0, failed = false](Session& s, const std::string& step) mutable {
    char num[16];
    std::snprintf(num, sizeof num, "%03d", ++n);
    const std::string file = (dir / (std::string(num) + "-" + s.world().sceneName() + "-" + step + ".png")).string();
    std::string error;
    if (!shot(s, file, error) && !failed) {
      failed = true;  // once: the run goes on without pictures
      std::cerr << "doctor-game: " << error << "\n";
    }
  };
}

int runAutoplay(const Options& optsIn, ShotFn shot) {
  Options opts = optsIn;
  if (!opts.scene) return runGameAutoplay(opts, shot);
  if (!screenPlay(*opts.scene)) {
    std::cerr << "doctor-game: autoplay plays the whole game or one treatment screen: --scene Gameplay1, "
                 "GamePlay2 or GamePlay3 (got '"
              << *opts.scene << "')\n";
    return 2;
  }
  Session s(opts);
  std::vector<std::string> errors;
  if (!s.start(errors)) {
    for (auto& e : errors) std::cerr << e << "\n";
    return 2;
  }
  applyChoice(s, opts);
  Autoplayer player(s, std::cout);
  player.setAfterStep(picturesInto(opts.shots, shot));
  return player.playScene(*opts.scene) ? 0 : 1;
}

}  // namespace app
