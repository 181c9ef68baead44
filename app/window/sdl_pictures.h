#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "app/window/sdl_raster_store.h"

namespace eng {
class Log;
struct Sprite;
}  // namespace eng

namespace app {

// The sprites' pictures as textures of one renderer. A vector picture (.svg) is rasterised at the pixel
// size it is drawn at, so it is crisp at any window size; a PNG is loaded once at its own size. Textures
// are kept per path and size up to a memory budget; past it the ones used longest ago go (a resized
// window rasterises afresh and the old sizes age out). A file that cannot be read gives nullptr and one
// log line in the life of its sprite.
class PictureCache {
 public:
  static constexpr std::size_t kDefaultBudget = 160u << 20;  // bytes of pixels
  static constexpr std::size_t kMaxPictureBytes = 8u << 20;   // a picture file read (the largest is ~60 KB)

  // Rasterised pictures are also kept on disk in `store` (none: an empty path).
  explicit PictureCache(SDL_Renderer* renderer, std::filesystem::path store = RasterStore::defaultFolder(),
                        std::size_t budget = kDefaultBudget)
      : renderer_(renderer), budget_(budget), store_(std::move(store)) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture for drawing about w x h pixels, or nullptr.
  SDL_Texture* get(const eng::Sprite& sprite, int w, int h, eng::Log* log);
  // Rasterises the pictures a frame is about to ask for that are not kept yet, on several threads at once
  // (a screen's first frame needs a dozen large ones); get() then finds them.
  struct Want {
    const eng::Sprite* sprite;
    int w, h;
  };
  void prepare(const std::vector<Want>& wants, eng::Log* log);
  // Once a frame, after drawing: drops textures beyond the budget, oldest use first.
  void endFrame();

  // Drafts (off unless set): a vector picture not kept yet at the size asked is drawn first from a quick
  // raster at `scale` (0..1) of that size, and rasterised at its full size over the next frames, a few
  // milliseconds of them a frame, so that a slow device shows a screen's first frame sooner and sharpens
  // it after. 0 turns drafts off.
  void setDraftScale(float scale) { draftScale_ = scale; }
  // Whether the frame just drawn showed a draft or left a picture for a later frame (it is worth drawing
  // again: it will be sharper, or whole).
  bool drewDrafts() const { return draftsDrawn_ > 0 || deferredDrawn_ > 0; }

  // Bounds from the window: no picture is rasterised larger than maxW x maxH pixels (the canvas shows no
  // more of it), and a frame rasterises at most kFrameAreas canvases' worth of pixels; pictures past that
  // wait for the next frames (get() gives nullptr and lastDeferred() is true), so that no scene data can
  // stall a frame or take gigabytes. 0 lifts the bounds.
  static constexpr std::size_t kFrameAreas = 8;
  void setLimit(int maxW, int maxH) {
    maxW_ = maxW;
    maxH_ = maxH;
  }
  bool lastDeferred() const { return lastDeferred_; }

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }
  std::uint64_t rasterisations() const { return rasterisations_; }

 private:
  struct Key {
    std::string path;
    int w = 0, h = 0;  // 0 x 0 for a picture of fixed size
    // (Spelt out: the browser build's standard library has no <=> for strings.)
    bool operator<(const Key& o) const { return std::tie(path, w, h) < std::tie(o.path, o.w, o.h); }
    bool operator==(const Key& o) const { return path == o.path && w == o.w && h == o.h; }
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t used = 0;
  };
  Key keyOf(const eng::Sprite& sprite, int w, int h) const;
  // Reads an SVG file's text once (on the main thread: load() only looks it up).
  bool readSource(const eng::Sprite& sprite);
  SDL_Surface* load(const eng::Sprite& sprite, int w, int h, bool vector);
  // Makes the texture of a loaded surface (freed here) and keeps it; nullptr and one log line on failure.
  SDL_Texture* keep(Key key, SDL_Surface* surface, const eng::Sprite& sprite, eng::Log* log);
  // The draft's key for a picture's full key (the same key when drafts are off or it has a fixed size).
  Key draftOf(const Key& full) const;
  // Rasterises the full size of pictures drawn as drafts, for about kSharpenMs (at least one picture).
  void sharpen(const std::vector<Want>& wants, eng::Log* log);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t rasterisations_ = 0;
  float draftScale_ = 0;
  int draftsNow_ = 0, draftsDrawn_ = 0;  // drafts drawn in this frame, and in the last one drawn
  int maxW_ = 0, maxH_ = 0;
  std::size_t framePixels_ = 0;  // rasterised in this frame
  int deferredNow_ = 0, deferredDrawn_ = 0;
  bool lastDeferred_ = false;
  // Whether rasterising a picture of w x h pixels still fits this frame (the first always does).
  bool fitsFrame(int w, int h) const;
  std::map<Key, Entry> entries_;
  std::map<std::string, std::string, std::less<>> sources_;  // SVG text by path, read once
  RasterStore store_;
};

}  // namespace app
