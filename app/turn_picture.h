#pragma once
#include "engine/core/ref.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace app {

// The picture a device held upright gets in place of the game: a kept-alive root over every other
// object, filling the screen in a soft colour, with a drawing of a device turning on its side in the
// middle ("TurnDevice" and its child "TurnDevicePicture"; nothing to read). Hidden until shown. It takes
// every press, so nothing behind it can be touched.
eng::Ref installTurnPicture(eng::World& world);
// Shows or hides it; shown, it moves on top of everything kept alive.
void showTurnPicture(eng::Object* picture, bool on);

}  // namespace app
