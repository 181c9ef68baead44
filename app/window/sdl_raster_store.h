#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>

#include <SDL.h>

namespace app {

// Rasterised vector pictures kept on disk between runs ($XDG_CACHE_HOME/doctor-game/pictures, else
// ~/.cache/...), so that a screen's first frame reads pixels instead of rasterising a dozen drawings. An
// entry is named by the picture file's path, size and change time and the pixel size, so an edited
// picture is rasterised afresh; the folder is kept under a size bound, oldest entries going first. Any
// failure only means rasterising again. Safe to use from several threads at once.
class RasterStore {
 public:
  static constexpr std::uintmax_t kBound = 256u << 20;  // bytes on disk

  // The user's cache folder, or none (DG_NO_PICTURE_CACHE set, or no home).
  static std::filesystem::path defaultFolder();
  explicit RasterStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The kept pixels of that picture at w x h (ARGB8888), or nullptr.
  SDL_Surface* find(const std::filesystem::path& file, int w, int h) const;
  // Keeps a surface just rasterised from the file.
  void keep(const std::filesystem::path& file, SDL_Surface* surface);

 private:
  std::filesystem::path entry(const std::filesystem::path& file, int w, int h) const;
  void write(const std::filesystem::path& path, SDL_Surface* argb);
  void prune();

  std::filesystem::path folder_;
  std::atomic<unsigned> writes_{0};
};

}  // namespace app
