#include "game/analytics/events.h"

#include "game/services/services.h"
#include "game/state/session_state.h"
#include "sdk/analytics/analytics.h"

namespace game {

void logEvent(eng::World& world, std::string_view name) {
  if (sdk::Analytics* a = Services::of(world).analytics) a->logEvent(name);
}

void logEvent(eng::World& world, std::string_view name, std::string_view param, std::string_view value) {
  if (sdk::Analytics* a = Services::of(world).analytics) a->logEvent(name, param, value);
}

std::string levelEvent(eng::World& world, std::string_view word) {
  // SelectionScipt::of(world).levelNo: the selection screen sets it, the session keeps it.
  return std::string(word) + std::to_string(SessionState::of(world).selection.levelNo);
}

}  // namespace game
