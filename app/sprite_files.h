#pragma once
#include <string>
#include <vector>

namespace eng {
class SceneLoader;
}

namespace app {

// A sprite path that a scene names (any "sprite" field in its file) with no picture for it in the assets.
struct MissingSprite {
  std::string path, scene;
};
// Every such path of the build order's scenes, once per scene, in build order and then path order.
// Scene files that cannot be read are skipped (check reports them on its own).
std::vector<MissingSprite> spritesWithoutFile(const eng::SceneLoader& loader);

}  // namespace app
