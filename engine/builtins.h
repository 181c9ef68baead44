#pragma once

namespace eng {

class World;

// Registers the engine's own parts (images, texts, buttons, trigger areas, tweens, audio, particles)
// as component kinds of the world, and installs the systems that run them each frame.
void installBuiltIns(World& world);

}  // namespace eng
