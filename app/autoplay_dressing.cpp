// The autoplay of the dressing ("GamePlay3").
#include <ostream>
#include <string>

#include "app/autoplay.h"
#include "app/describe.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "game/state/static_variables.h"

namespace app {

// The bandage onto the ailment's target, then the clip once the bandage has unlocked it; done when the
// game-complete control has popped in (it is left for the player of the whole game to press).
bool Autoplayer::playGamePlay3() {
  const bool leg = game::StaticVariables::SurgeryNumber == 1;
  const std::string target = leg ? "legColl" : "HandCollider";
  const std::string shownBandage = leg ? "legBandage" : "HandBandage";

  if (!waitUntil([&] { return tagged("bandageMove", "Untagged") && imageOn("bandageMove"); },
                 "the bandage to be usable"))
    return false;
  if (!attempt([&] {
        return dragOnto("bandageMove", target, [&] { return imageOn(shownBandage); }, "the bandage to be laid");
      }))
    return false;
  step("bandage");

  if (!waitUntil([&] { return tagged("legClip", "Untagged"); }, "the clip to be unlocked")) return false;
  if (!attempt([&] {
        return dragOnto("legClip", target, [&] { return active("Celebration") != nullptr; }, "the clip to be laid");
      }))
    return false;
  step("clip");

  // Shown: popped in to its full size (from nothing), and the finger at its centre would land on it.
  auto shown = [&] {
    eng::Object* button = active("GameCompleteButton");
    const eng::UiSystem* ui = eng::uiOf(s_.world());
    const auto* popIn = button ? button->get<eng::TweenScale>() : nullptr;
    return button && ui && !(popIn && popIn->enabled()) &&
           ui->hitTest(s_.canvasToScreen(centreOf(*button))) == button;
  };
  return waitUntil(shown, "the game-complete control to show");
}

}  // namespace app
