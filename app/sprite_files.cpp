#include "app/sprite_files.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/scene_loader.h"
#include "engine/ui/sprite_cache.h"

namespace app {

namespace {

void collect(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "sprite" && it->is_string()) out.insert(it->get<std::string>());
      else collect(*it, out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) collect(v, out);
  }
}

}  // namespace

std::vector<MissingSprite> spritesWithoutFile(const eng::SceneLoader& loader) {
  std::vector<MissingSprite> out;
  for (const std::string& scene : loader.buildOrder()) {
    std::ifstream in(loader.sceneFile(scene));
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) continue;
    std::set<std::string> paths;
    collect(doc, paths);
    for (const std::string& p : paths)
      if (!p.empty() && eng::SpriteCache::fileFor(loader.assets(), p).empty()) out.push_back({p, scene});
  }
  return out;
}

}  // namespace app
