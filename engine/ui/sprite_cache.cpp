#include "engine/ui/sprite_cache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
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

namespace {

// Every picture under `dir` (relative path without its extension, and whether it is a PNG), read with
// the plain directory calls: the folder is read as a screen starts, and std::filesystem would take
// several times as long.
template <class F>
void eachPicture(const std::string& dir, const std::string& relative, int depth, const F& found) {
  if (depth > 32) return;  // a loop of links
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string full = dir + "/" + std::string(name);
    bool isDir = e->d_type == DT_DIR, isFile = e->d_type == DT_REG;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st{};
      if (::stat(full.c_str(), &st) != 0) continue;
      isDir = S_ISDIR(st.st_mode);
      isFile = S_ISREG(st.st_mode);
    }
    const std::string rel = relative.empty() ? std::string(name) : relative + "/" + std::string(name);
    if (isDir) {
      eachPicture(full, rel, depth + 1, found);
    } else if (isFile && name.size() > 4) {
      const std::string_view ext = name.substr(name.size() - 4);
      if (ext == ".svg" || ext == ".png") found(rel.substr(0, rel.size() - 4), ext == ".png", full);
    }
  }
  ::closedir(d);
}

}  // namespace

void SpriteCache::readFolder() {
  read_ = true;
  const std::filesystem::path root = world_.assetsDir() / "sprites";
  eachPicture(root.string(), "", 0, [&](std::string path, bool png, const std::string& full) {
    if (path.empty() || path.find("..") != std::string::npos) return;  // never a sprite path (fileFor)
    auto [at, fresh] = sprites_.try_emplace(path);
    if (!fresh && png) return;  // the vector picture of that path wins
    at->second.file = full;  // <assets>/sprites/<path>.svg (or .png), as fileFor() makes it
    at->second.path = std::move(path);
  });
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
