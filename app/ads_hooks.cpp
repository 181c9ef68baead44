#include "app/ads_hooks.h"

#include "app/ad_overlay.h"
#include "engine/core/world.h"
#include "sdk/sim/sim_services.h"

namespace app {

bool analyticsEventLogged(Session& s, const std::string& name) {
  for (const sdk::Record& r : s.services().recordsNamed("analytics", "logEvent"))
    if (r.kind == "call" && r.args.value("event", "") == name) return true;
  return false;
}

bool closeAdWhenPossible(Session& s) {
  const auto ad = s.services().fullscreen();
  if (!ad || !ad->closeVisible) return false;
  eng::Object* close = s.findActive(AdOverlay::kCloseName);
  if (!close) return false;  // the overlay shows it at the next frame
  // Straight to the world's input, so that the session's own pointer (a drag autoplay may be making)
  // stays where it is.
  const eng::Vec2 p = Session::canvasToScreen(centreOf(*close));
  s.world().queueInput({eng::InputEvent::Type::PointerDown, p.x, p.y});
  s.world().queueInput({eng::InputEvent::Type::PointerUp, p.x, p.y});
  return true;
}

}  // namespace app
