#pragma once

namespace eng {
class World;
}

namespace game {

// Registers every game component kind with the world, so scene data can name them.
void registerComponents(eng::World& world);
// Puts the game's class-wide state back to how it is when the app starts (tests, new sessions).
void resetClassState();

}  // namespace game
