#include "game/gate/gate_guard.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/state/session_state.h"

namespace game {

void GateGuard::guard(eng::World& world, const std::string& what, std::function<void()> action) {
  SessionState& session = SessionState::of(world);
  if (session.build.current != Audience::Children) {  // BuildAudience::children
    if (action) action();
    return;
  }
  if (session.gate.ask && session.gate.ask(world, what, action)) return;
  world.log().debug("ParentalGate: no gate on this screen; " + what + " not opened");
}

}  // namespace game
