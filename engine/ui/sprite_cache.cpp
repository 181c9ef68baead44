#include "engine/ui/sprite_cache.h"

#include <system_error>

#include "engine/core/world.h"

namespace eng {

std::filesystem::path SpriteCache::fileFor(const std::filesystem::path& assets, std::string_view path) {
  if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') return {};
  for (const char* ext : {".svg", ".png"}) {
    std::filesystem::path file = assets / "sprites" / (std::string(path) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

const Sprite& SpriteCache::get(std::string_view path) {
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;
  Sprite s;
  s.path = std::string(path);
  s.file = fileFor(world_.assetsDir(), s.path);
  s.placeholder = s.file.empty();
  if (s.placeholder)
    world_.log().debug("sprite '" + s.path + "' has no file " + (world_.assetsDir() / "sprites" / s.path).string() +
                       ".svg or .png; drawing a placeholder");
  return sprites_.emplace(s.path, std::move(s)).first->second;
}

std::size_t SpriteCache::placeholders() const {
  std::size_t n = 0;
  for (auto& [path, s] : sprites_) n += s.placeholder ? 1 : 0;
  return n;
}

}  // namespace eng
