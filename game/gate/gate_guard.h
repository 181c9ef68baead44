#pragma once
#include <functional>
#include <string>

namespace eng {
class World;
}

namespace game {

// The grown-ups' check in front of what leaves the game and of the rewarded ads: the general build goes
// straight through, the children's build asks the gate of the current screen first (ParentalGate,
// game/screens/parental_gate.h, which says what it asks). The ads and the menu both ask here. The gate
// itself is a screen's component above the ads, so it answers through the session: a gate puts its way
// of asking there when it wakes (SessionState::Gate::ask).
struct GateGuard {
  // Runs `action` at once in the general build; in the children's build asks the gate of the current
  // screen first, and does nothing when the screen has none (one log line says so).
  static void guard(eng::World& world, const std::string& what, std::function<void()> action);
};

}  // namespace game
