// The autoplay of the weight screen and the check-up ("Gameplay1").
#include <cmath>
#include <ostream>

#include "app/autoplay.h"
#include "app/describe.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/state/static_variables.h"

namespace app {

namespace {

// Whether the object's position tween has come to rest (a once-tween switches itself off at its end).
bool settled(eng::Object* o) {
  if (!o) return false;
  auto* t = o->get<eng::TweenPosition>();
  return !t || !t->enabled();
}

}  // namespace

bool Autoplayer::playGameplay1() {
  const game::StaticVariables& sv = game::StaticVariables::of(s_.world());
  // 1. The weighing: the weigh button, then the next button once the count has reached the weight.
  if (!waitUntil([&] { return imageOn("WeighButton"); }, "the weigh button")) return false;
  if (!attempt([&] {
        if (!imageOn("NextWeightScreen") && !tap("WeighButton")) return false;
        return waitUntil([&] { return imageOn("NextWeightScreen"); }, "the weighing to end");
      }))
    return false;
  step("weigh");
  if (!waitUntil([&] { return settled(active("NextWeightScreen")); }, "the next button to pop up")) return false;
  if (!attempt([&] {
        if (!active("CheckupScreen") && !tap("NextWeightScreen")) return false;
        return waitUntil([&] { return active("CheckupScreen") != nullptr; }, "the check-up to open", 2);
      }))
    return false;

  auto locked = [&](const char* tool) { return [this, tool] { return tagged(tool, "NotMove"); }; };

  // 2. Thermometer into the mouth, then the reading.
  if (!waitUntil([&] { return tagged("TemperatureBtn", "Untagged"); }, "the thermometer to be usable")) return false;
  if (!attempt([&] { return dragOnto("TemperatureBtn", "TemperatueColl", locked("TemperatureBtn"), "the thermometer"); }))
    return false;
  if (!waitUntil([&] { return imageOn("Tick1"); }, "the temperature reading")) return false;
  step("thermometer");

  // 3. The cuff on the arm, then the count.
  if (!waitUntil([&] { return tagged("BpBtn", "Untagged"); }, "the cuff to be unlocked")) return false;
  if (!attempt([&] { return dragOnto("BpBtn", "HandColl", locked("BpBtn"), "the cuff"); })) return false;
  if (!waitUntil([&] { return imageOn("Tick2"); }, "the blood-pressure reading")) return false;
  step("bloodpressure");

  // 4. The x-ray: bring the machine in, scan, done; the machine goes back up.
  if (!waitUntil([&] { return tagged("XrayBtn", "Untagged"); }, "the x-ray to be unlocked")) return false;
  if (!attempt([&] {
        if (!tagged("XrayBtn", "NotMove") && !tap("XrayBtn")) return false;
        return waitUntil([&] { return settled(active("XrayTool")) && settled(active("XrayAngle1")); },
                         "the x-ray machine to come down", 5);
      }))
    return false;
  if (!attempt([&] {
        if (imageOn("XrayStartButton") && !tap("XrayStartButton")) return false;
        return waitUntil([&] { return imageOn("DoneButton"); }, "the scan to end", 5);
      }))
    return false;
  if (!attempt([&] {
        if (!tap("DoneButton")) return false;
        return waitUntil([&] { return imageOn("Tick3"); }, "the x-ray machine to go", 2);
      }))
    return false;
  if (!waitUntil([&] { return settled(active("XrayTool")); }, "the x-ray machine to be away")) return false;
  step("xray");

  // 5. The injection onto the limb of the ailment, then the plunger pushed up to the top.
  const std::string limb = sv.SurgeryNumber == 1 ? "LegColl" : "HandColl";
  if (!waitUntil([&] { return tagged("InjectionBtn", "Untagged"); }, "the injection to be unlocked")) return false;
  if (!attempt([&] {
        return dragOnto("InjectionBtn", limb, [&] { return sv.InjectionFillingReady; }, "the injection to be placed");
      }))
    return false;
  auto turnedIn = [&] {
    eng::Object* o = active("InjectionObj");
    if (!o) return false;
    const float off = std::fmod(std::abs(o->localEulerAngles().z - 320), 360.f);
    return off < 0.5f || off > 359.5f;
  };
  if (!waitUntil(turnedIn, "the injection to turn in", 3)) return false;
  const bool pushed = attempt([&] {
    if (!press("Plunger")) return false;
    for (int i = 0; i < 120 && active("InjectionObj") && !interrupted_; ++i) {
      const eng::Vec2 p = s_.pointer();
      s_.pointerMove({p.x, p.y + 2});
      frame();
    }
    if (interrupted_) return false;
    release();
    return waitUntil([&] { return !active("InjectionObj"); }, "the plunger to reach the top", 2);
  });
  if (!pushed) return false;
  step("injection");

  // 6. The lamp onto the same limb.
  if (!waitUntil([&] { return tagged("TopLightOff", "Untagged"); }, "the lamp to be unlocked")) return false;
  if (!attempt([&] { return dragOnto("TopLightOff", limb, locked("TopLightOff"), "the lamp"); })) return false;
  step("light");
  return waitUntil([&] { return imageOn("NextGameplay1"); }, "the next button to show");
}

}  // namespace app
