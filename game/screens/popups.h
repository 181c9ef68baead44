#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class World;
}

namespace game {

// Registers the popup kinds, Exit and Pause.
void registerPopups(eng::World& world);

// The popups' panel tween: the local scale to `to` in 0.2 s, linear, in real time so that it runs while
// the game is frozen. Nothing happens when the panel is gone.
void scalePopup(const eng::Ref& panel, eng::Vec3 to);

}  // namespace game
