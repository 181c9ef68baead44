#include "app/sprite_files.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/input_file.h"
#include "engine/io/scene_loader.h"
#include "engine/ui/sprite_cache.h"

namespace app {

namespace {

// Every "sprite" string anywhere in the document, walked with a list of places still to visit rather
// than by recursion, so that no nesting the reader lets through can run the stack out.
void collect(const nlohmann::json& doc, std::set<std::string>& out) {
  std::vector<const nlohmann::json*> todo{&doc};
  while (!todo.empty()) {
    const nlohmann::json& j = *todo.back();
    todo.pop_back();
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "sprite" && it->is_string())
          out.insert(it->get<std::string>());
        else if (it->is_structured())
          todo.push_back(&*it);
      }
    } else if (j.is_array()) {
      for (const auto& v : j)
        if (v.is_structured()) todo.push_back(&v);
    }
  }
}

}  // namespace

std::vector<MissingSprite> spritesWithoutFile(const eng::SceneLoader& loader) {
  std::vector<MissingSprite> out;
  for (const std::string& scene : loader.buildOrder()) {
    // The same reader as the scene loader's: a file it refuses (check has said why) is skipped here.
    nlohmann::json doc;
    std::string error;
    if (!eng::loadJsonFile(loader.sceneFile(scene), eng::kMaxSceneBytes, doc, error)) continue;
    std::set<std::string> paths;
    collect(doc, paths);
    for (const std::string& p : paths)
      if (!p.empty() && eng::SpriteCache::fileFor(loader.assets(), p).empty())
        out.push_back({eng::excerpt(p, 200), eng::excerpt(scene, 120)});
  }
  return out;
}

}  // namespace app
