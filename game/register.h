#pragma once

namespace eng {
class World;
}

namespace game {

// Registers every game component kind with the world, so scene data can name them. What the game keeps
// beyond a scene is the world's own (game/state/session_state.h): a new world starts as the app starts.
void registerComponents(eng::World& world);

}  // namespace game
