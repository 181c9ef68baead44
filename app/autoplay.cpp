#include "app/autoplay.h"

#include <iostream>

#include "app/describe.h"
#include "app/format.h"
#include "app/replay.h"
#include "engine/ui/image.h"
#include "game/state/static_variables.h"

namespace app {

using game::StaticVariables;

void Autoplayer::frame() {
  if (everyFrame_) everyFrame_(s_);
  s_.frame();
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

void Autoplayer::step(const std::string& name) { out_ << "step " << name << " done\n"; }

// Presses the tool, glides it onto the target and lets go once the step has reacted (or after the glide).
bool Autoplayer::dragOnto(const std::string& tool, const std::string& target, const std::function<bool()>& done,
                          const std::string& what) {
  if (!press(tool)) {
    stuck_ = what;
    out_ << "stuck: no active '" << tool << "' to drag for " << what << "\n";
    return false;
  }
  glideTo(centre(target), 12);
  for (int i = 0; i < 5 && !done(); ++i) frame();
  release();
  return waitUntil(done, what);
}

bool Autoplayer::playGamePlay2() {
  started_ = s_.world().clock().gameTime;
  // 1. Ointment: lay the cotton on the wound, then rub it in and out until the layer is full.
  if (!waitUntil([&] { return tagged("trayCotton", "Untagged") && active("trayCotton"); }, "the cotton to be usable"))
    return false;
  if (!press("trayCotton")) return false;
  const eng::Vec2 spot = centre("oitment");
  glideTo(spot, 10);
  for (int rub = 0; rub < 60 && !StaticVariables::oitmentBool; ++rub) {
    glideTo({spot.x, spot.y + 90}, 3);
    glideTo(spot, 3);
  }
  release();
  if (!waitUntil([] { return StaticVariables::oitmentBool; }, "the ointment to be rubbed in")) return false;
  step("ointment");

  // 2. Knife: lay it on the cut line, then draw it down until the cut is made.
  if (!waitUntil([&] { return tagged("trayKnife", "Untagged"); }, "the knife to be unlocked")) return false;
  if (!press("trayKnife")) return false;
  glideTo(centre("knifeCollider"), 12);
  if (!waitUntil([] { return StaticVariables::knifeBool; }, "the knife to reach the cut line", 5)) return false;
  for (int i = 0; i < 400 && active("trayKnife"); ++i) {
    const eng::Vec2 p = s_.pointer();
    s_.pointerMove({p.x, p.y - 1.5f});
    frame();
  }
  release();
  if (!waitUntil([&] { return !active("trayKnife"); }, "the cut to be finished")) return false;
  step("knife");

  // 3 and 4. The two scissor halves.
  if (!waitUntil([&] { return tagged("trayScissor2", "Untagged"); }, "the first scissor half to be unlocked"))
    return false;
  if (!dragOnto("trayScissor2", "scissor2Collider", [] { return StaticVariables::scissor1Bool; },
                "the first scissor half to be laid"))
    return false;
  step("scissor2");
  if (!waitUntil([&] { return tagged("trayScissor1", "Untagged"); }, "the second scissor half to be unlocked"))
    return false;
  if (!dragOnto("trayScissor1", "scissor1Collider", [] { return StaticVariables::scissor2Bool; },
                "the second scissor half to be laid"))
    return false;
  step("scissor1");

  // 5. Camera, which opens the bone view.
  if (!waitUntil([&] { return tagged("trayCamera", "Untagged"); }, "the camera to be unlocked")) return false;
  if (!dragOnto("trayCamera", "cameraCollider", [] { return StaticVariables::cameraBool; }, "the camera shot"))
    return false;
  if (!waitUntil([&] { return active("ThirdScreen") != nullptr; }, "the bone view to open")) return false;
  step("camera");

  // 6. Three bones with the clamp, in order.
  const bool* done[] = {&StaticVariables::bone1Surgery, &StaticVariables::bone2Surgery,
                        &StaticVariables::bone3Surgery};
  for (int i = 0; i < 3; ++i) {
    const std::string bone = "bone" + std::to_string(i + 1);
    if (!waitUntil([&] { return tagged("Tool1clamp", "Untagged") && imageOn("circleHint3"); },
                   "the clamp to be ready for " + bone))
      return false;
    if (!dragOnto("Tool1clamp", bone, [&] { return *done[i]; }, bone + " to be set")) return false;
    step(bone);
  }

  // 7. The dropper: lay it over the wound, then three drops, one at a time.
  if (!waitUntil([&] { return tagged("dropperTray", "Untagged"); }, "the dropper to be unlocked")) return false;
  if (!dragOnto("dropperTray", "dropperCollide", [] { return StaticVariables::dropperCollide; },
                "the dropper to be laid"))
    return false;
  step("dropper");
  for (int d = 1; d <= 3; ++d) {
    if (!waitUntil([] { return StaticVariables::dropperCollide; }, "the dropper to be ready for a drop")) return false;
    if (!press("dropper")) return false;
    release();
    if (!waitUntil([] { return !StaticVariables::dropperCollide; }, "drop " + std::to_string(d) + " to fall", 2))
      return false;
    step("drop" + std::to_string(d));
  }
  if (!waitUntil([&] { return !active("ThirdScreen"); }, "the bone view to close")) return false;

  // 8. Four stitches with the needle, in order.
  const bool* stitched[] = {&StaticVariables::stichBool1, &StaticVariables::stichBool2, &StaticVariables::stichBool3,
                            &StaticVariables::stichBool4};
  for (int i = 0; i < 4; ++i) {
    const std::string spotName = "stichCollider" + std::to_string(i + 1);
    auto ready = [&] {
      if (!tagged("needle", "Untagged")) return false;
      if (i > 0) return true;
      eng::Object* n = active("needle");  // the first stitch waits for the needle to slide in
      return n && centreOf(*n).y > -333.5f;
    };
    if (!waitUntil(ready, "the needle to be ready for stitch " + std::to_string(i + 1))) return false;
    if (!dragOnto("needle", spotName, [&] { return *stitched[i]; }, "stitch " + std::to_string(i + 1)))
      return false;
    step("stitch" + std::to_string(i + 1));
  }
  if (!waitUntil([&] { return imageOn("NextGameplay2"); }, "the next button to show")) return false;
  out_ << "completed scene=" << s_.world().sceneName()
       << " seconds=" << formatNumber(s_.world().clock().gameTime - started_) << "\n";
  return true;
}

int runAutoplay(const Options& optsIn) {
  Options opts = optsIn;
  if (!opts.scene) opts.scene = "GamePlay2";
  if (*opts.scene != "GamePlay2") {
    std::cerr << "doctor-game: autoplay plays the scene GamePlay2 (got '" << *opts.scene << "')\n";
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
  return player.playGamePlay2() ? 0 : 1;
}

}  // namespace app
