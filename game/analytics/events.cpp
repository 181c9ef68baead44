#include "game/analytics/events.h"

#include "game/screens/selection_scipt.h"
#include "game/services/services.h"
#include "sdk/analytics/analytics.h"

namespace game {

void logEvent(eng::World& world, std::string_view name) {
  if (sdk::Analytics* a = Services::of(world).analytics) a->logEvent(name);
}

void logEvent(eng::World& world, std::string_view name, std::string_view param, std::string_view value) {
  if (sdk::Analytics* a = Services::of(world).analytics) a->logEvent(name, param, value);
}

std::string levelEvent(eng::World& world, std::string_view word) {
  return std::string(word) + std::to_string(SelectionScipt::of(world).levelNo);
}

}  // namespace game
