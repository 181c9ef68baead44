#include "game/state/session_state.h"

namespace game {

// The records that lie below the session in the game's folders reach it here.
StaticVariables& StaticVariables::of(eng::World& w) { return SessionState::of(w).treatment; }
Services& Services::of(eng::World& w) { return SessionState::of(w).services; }

}  // namespace game
