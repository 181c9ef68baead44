#include "app/autoplay.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/describe.h"
#include "app/ads_hooks.h"
#include "app/format.h"
#include "app/replay.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "sdk/sim/sim_services.h"
#include "game/state/static_variables.h"

namespace app {

using game::StaticVariables;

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

bool Autoplayer::tagged(const std::string& name, const char* tag) {
  eng::Object* o = s_.world().find(name);
  return o && o->compareTag(tag);
}

bool Autoplayer::imageOn(const std::string& name) {
  eng::Object* o = active(name);
  if (!o) return false;
  auto* img = o->get<eng::Image>();
  return img && img->enabled();
}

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

bool Autoplayer::playGamePlay2() {
  using V = StaticVariables;
  // 1. Ointment: lay the cotton on the wound, then rub it across the graze and back until the layer is full.
  if (!waitUntil([&] { return tagged("trayCotton", "Untagged") && active("trayCotton"); }, "the cotton to be usable"))
    return false;
  const bool rubbed = attempt([&] {
    if (!press("trayCotton")) return false;
    const eng::Vec2 spot = centre("oitment");
    glideTo(spot, 10);
    for (int rub = 0; rub < 60 && !V::oitmentBool && !interrupted_; ++rub) {
      glideTo({spot.x + 90, spot.y}, 3);
      glideTo(spot, 3);
    }
    if (interrupted_) return false;
    release();
    return waitUntil([] { return V::oitmentBool; }, "the ointment to be rubbed in");
  });
  if (!rubbed) return false;
  step("ointment");

  // 2. Knife: lay it on the cut line, then draw it down until the cut is made.
  if (!waitUntil([&] { return tagged("trayKnife", "Untagged") || V::knifeBool; }, "the knife to be unlocked"))
    return false;
  const bool cut = attempt([&] {
    if (!press("trayKnife")) return false;
    if (!V::knifeBool) {
      glideTo(centre("knifeCollider"), 12);
      if (interrupted_ || !waitUntil([] { return V::knifeBool; }, "the knife to reach the cut line", 5))
        return false;
    }
    for (int i = 0; i < 400 && active("trayKnife") && !interrupted_; ++i) {
      const eng::Vec2 p = s_.pointer();
      s_.pointerMove({p.x, p.y - 1.5f});
      frame();
    }
    if (interrupted_) return false;
    release();
    return waitUntil([&] { return !active("trayKnife"); }, "the cut to be finished");
  });
  if (!cut) return false;
  step("knife");

  // 3 and 4. The two scissor halves.
  if (!waitUntil([&] { return tagged("trayScissor2", "Untagged"); }, "the first scissor half to be unlocked"))
    return false;
  if (!attempt([&] {
        return dragOnto("trayScissor2", "scissor2Collider", [] { return V::scissor1Bool; },
                        "the first scissor half to be laid");
      }))
    return false;
  step("scissor2");
  if (!waitUntil([&] { return tagged("trayScissor1", "Untagged"); }, "the second scissor half to be unlocked"))
    return false;
  if (!attempt([&] {
        return dragOnto("trayScissor1", "scissor1Collider", [] { return V::scissor2Bool; },
                        "the second scissor half to be laid");
      }))
    return false;
  step("scissor1");

  // 5. Camera, which opens the bone view.
  if (!waitUntil([&] { return tagged("trayCamera", "Untagged"); }, "the camera to be unlocked")) return false;
  if (!attempt([&] { return dragOnto("trayCamera", "cameraCollider", [] { return V::cameraBool; }, "the camera shot"); }))
    return false;
  if (!waitUntil([&] { return active("ThirdScreen") != nullptr; }, "the bone view to open")) return false;
  step("camera");

  // 6. Three bones with the clamp, in order.
  const bool* setBone[] = {&V::bone1Surgery, &V::bone2Surgery, &V::bone3Surgery};
  for (int i = 0; i < 3; ++i) {
    const std::string bone = "bone" + std::to_string(i + 1);
    if (!waitUntil([&] { return tagged("Tool1clamp", "Untagged") && imageOn("circleHint3"); },
                   "the clamp to be ready for " + bone))
      return false;
    if (!attempt([&] { return dragOnto("Tool1clamp", bone, [&] { return *setBone[i]; }, bone + " to be set"); }))
      return false;
    step(bone);
  }

  // 7. The dropper: lay it over the wound, then three drops, one at a time.
  if (!waitUntil([&] { return tagged("dropperTray", "Untagged"); }, "the dropper to be unlocked")) return false;
  if (!attempt([&] {
        return dragOnto("dropperTray", "dropperCollide", [] { return V::dropperCollide; }, "the dropper to be laid");
      }))
    return false;
  step("dropper");
  for (int d = 1; d <= 3; ++d) {
    const std::string drop = "drop " + std::to_string(d);
    const bool fell = attempt([&] {
      if (!waitUntil([] { return V::dropperCollide; }, "the dropper to be ready for " + drop)) return false;
      if (!press("dropper")) return false;
      release();
      return !interrupted_ && waitUntil([] { return !V::dropperCollide; }, drop + " to fall", 2);
    });
    if (!fell) return false;
    step("drop" + std::to_string(d));
  }
  if (!waitUntil([&] { return !active("ThirdScreen"); }, "the bone view to close")) return false;

  // 8. Four stitches with the needle, in order.
  const bool* stitched[] = {&V::stichBool1, &V::stichBool2, &V::stichBool3, &V::stichBool4};
  for (int i = 0; i < 4; ++i) {
    const std::string spotName = "stichCollider" + std::to_string(i + 1);
    auto ready = [&] {
      if (!tagged("needle", "Untagged")) return false;
      if (i > 0) return true;
      eng::Object* n = active("needle");  // the first stitch waits for the needle to slide in to its place
      const auto* slide = n ? n->get<eng::TweenPosition>() : nullptr;
      return n && (!slide || !slide->enabled()) && n->anchoredPosition().y > -700;
    };
    if (!waitUntil(ready, "the needle to be ready for stitch " + std::to_string(i + 1))) return false;
    if (!attempt([&] {
          return dragOnto("needle", spotName, [&] { return *stitched[i]; }, "stitch " + std::to_string(i + 1));
        }))
      return false;
    step("stitch" + std::to_string(i + 1));
  }
  return waitUntil([&] { return imageOn("NextGameplay2"); }, "the next button to show");
}

bool Autoplayer::playScene(const std::string& scene) {
  started_ = s_.world().clock().gameTime;
  bool done = false;
  if (scene == "Gameplay1")
    done = playGameplay1();
  else if (scene == "GamePlay2")
    done = playGamePlay2();
  else if (scene == "GamePlay3")
    done = playGamePlay3();
  if (!done) return false;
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
  if (*opts.scene != "Gameplay1" && *opts.scene != "GamePlay2" && *opts.scene != "GamePlay3") {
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
  applyChoice(opts);
  Autoplayer player(s, std::cout);
  player.setAfterStep(picturesInto(opts.shots, shot));
  return player.playScene(*opts.scene) ? 0 : 1;
}

}  // namespace app
