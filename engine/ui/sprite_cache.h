#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class World;

// A sprite by resource path: the file it comes from, or a placeholder when the assets have no such file.
struct Sprite {
  std::string path;             // resource path, e.g. "xray/leg1"
  std::filesystem::path file;   // <assets>/sprites/<path>.png
  bool placeholder = false;     // no file: drawn as a plain rectangle
  mutable std::uint32_t texture = 0;  // the window front end's handle for the loaded pixels (0: none yet)
};

// Sprites by resource path, each looked up on disk once per run. A path with no file gets a placeholder
// and one log line the first time it is asked for. Entries are never dropped, so a Sprite stays where it
// is and images keep a pointer to theirs; asking again for a known path does not allocate.
class SpriteCache {
 public:
  explicit SpriteCache(World& world) : world_(world) {}
  const Sprite& get(std::string_view path);
  std::size_t size() const { return sprites_.size(); }
  std::size_t placeholders() const;

 private:
  World& world_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace eng
