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

void SpriteCache::readFolder() {
  read_ = true;
  const std::filesystem::path root = world_.assetsDir() / "sprites";
  std::error_code ec;
  const auto options = std::filesystem::directory_options::follow_directory_symlink |
                       std::filesystem::directory_options::skip_permission_denied;
  for (std::filesystem::recursive_directory_iterator it(root, options, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& file = it->path();
    const std::filesystem::path ext = file.extension();
    if ((ext != ".svg" && ext != ".png") || !it->is_regular_file(ec)) continue;
    std::filesystem::path relative = file.lexically_relative(root);
    relative.replace_extension();
    std::string path = relative.generic_string();
    if (path.empty() || path.find("..") != std::string::npos) continue;  // never a sprite path (fileFor)
    auto [at, fresh] = sprites_.try_emplace(path);
    if (!fresh && ext == ".png") continue;  // the vector picture of that path wins
    at->second.path = std::move(path);
    at->second.file = file;
  }
}

const Sprite& SpriteCache::get(std::string_view path) {
  prepare();
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;
  Sprite s;
  s.path = std::string(path);
  s.file = fileFor(world_.assetsDir(), s.path);  // a picture added since the folder was read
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
