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
  std::filesystem::path file;   // <assets>/sprites/<path>.svg, or .png when there is no picture in SVG
  bool placeholder = false;     // no file: drawn as a plain rectangle
  mutable bool unreadable = false;  // the window front end found the file but could not read it (said once)
};

// Sprites by resource path. The sprites folder is read once, when the first sprite is asked for (the
// first scene's build), and every picture in it becomes a known sprite (a vector picture before a PNG of
// the same path), so that showing any of them later, a picture the code sets in play included, neither
// reads the disk nor allocates. A path with no file gets a placeholder and one log line the first time
// it is asked for. Entries are never dropped, so a Sprite stays where it is and images keep a pointer to
// theirs.
class SpriteCache {
 public:
  explicit SpriteCache(World& world) : world_(world) {}
  // The file a sprite path is drawn from under an assets folder (<assets>/sprites/<path>.svg, else .png),
  // or an empty path when there is none or the path would lead outside the sprites folder.
  static std::filesystem::path fileFor(const std::filesystem::path& assets, std::string_view path);
  const Sprite& get(std::string_view path);
  // Reads the sprites folder now, if that has not happened yet.
  void prepare() {
    if (!read_) readFolder();
  }
  std::size_t size() const { return sprites_.size(); }
  std::size_t placeholders() const;

 private:
  void readFolder();

  World& world_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  bool read_ = false;
};

}  // namespace eng
