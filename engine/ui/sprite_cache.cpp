#include "engine/ui/sprite_cache.h"

#include <system_error>

#include "engine/core/world.h"

namespace eng {

const Sprite& SpriteCache::get(std::string_view path) {
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;
  Sprite s;
  s.path = std::string(path);
  s.file = world_.assetsDir() / "sprites" / (s.path + ".png");
  std::error_code ec;
  const bool unsafe = s.path.empty() || s.path.find("..") != std::string::npos || s.path.front() == '/';
  s.placeholder = unsafe || !std::filesystem::is_regular_file(s.file, ec);
  if (s.placeholder)
    world_.log().debug("sprite '" + s.path + "' has no file " + s.file.string() + "; drawing a placeholder");
  return sprites_.emplace(s.path, std::move(s)).first->second;
}

std::size_t SpriteCache::placeholders() const {
  std::size_t n = 0;
  for (auto& [path, s] : sprites_) n += s.placeholder ? 1 : 0;
  return n;
}

}  // namespace eng
