#pragma once
#include <string>
#include <vector>

namespace eng {
class SceneLoader;
class World;
}  // namespace eng

namespace app {

// The least area a child's finger gets to press a thing: about a centimetre on a phone held sideways.
constexpr float kLeastTouch = 96;

// An object a child presses (a button, or anything with press or drag bindings, whose image takes the
// pointer) whose press area is smaller than kLeastTouch either way, at the size it is shown at (a panel
// that pops up from scale 0 counts at its full size).
struct SmallTouch {
  std::string scene, path;
  float width, height;
};
// Every such object of the build order's scenes, in build order and then hierarchy order. Scenes that
// cannot be built are skipped (check reports them on its own).
std::vector<SmallTouch> smallTouchAreas(eng::SceneLoader& loader, const eng::World& kindsFrom);

}  // namespace app
