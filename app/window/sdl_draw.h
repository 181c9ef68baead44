#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/window/bitmap_font.h"
#include "app/window/sdl_labels.h"
#include "app/window/sdl_pictures.h"
#include "app/window/window_math.h"
#include "engine/core/math.h"
#include "engine/ui/color.h"
#include "engine/ui/screen.h"

namespace eng {
class Log;
class Object;
class World;
struct Sprite;
}  // namespace eng

namespace app {

// Draws the world: every active object in hierarchy order (the current scene, then the objects kept
// alive across scenes, on top), each object's image, then its label, then its particles, then its
// children, over the whole screen (the canvas reaches to the window's edges, engine/ui/screen.h).
//
// An image is its sprite's picture, placed, turned, scaled and mirrored as its object is, tinted by its
// colour and alpha, and cut to its fill amount (wide images fill from the left, tall ones from the
// bottom). A sprite without a file is a flat quad in its placeholder colour; an image without a sprite a
// flat quad in its colour. Labels are set in the label font (the built-in pixel font when the machine
// has none). Particles are dots flying out of the burst and fading.
//
// A frame is two steps: collect() walks the world and lists what would be drawn (cheap: no pixels), with
// a digest of the list, so the window can skip a frame that would look the same; render() draws the list.
class Drawer {
 public:
  Drawer(SDL_Renderer* renderer, eng::Log* log = nullptr);

  // Lists the frame; returns its digest (equal digests: the same picture).
  std::uint64_t collect(eng::World& world, const eng::Screen& screen);
  // Clears the target and draws the listed frame (not presented).
  void render();
  // Where the listed frame differs from the one rendered last (areas of the screen, in renderer pixels):
  // false when it had better be drawn whole (nothing rendered yet, another screen size, most of it changed).
  bool changedAreas(std::vector<SDL_Rect>& out) const;
  // Draws the listed frame over the one rendered last in those areas only (a target that keeps its
  // pixels from frame to frame: the window's own surface).
  void renderAreas(const std::vector<SDL_Rect>& areas);
  void draw(eng::World& world, const eng::Screen& screen) {
    collect(world, screen);
    render();
  }

  // Quads of the listed frame (pictures, flat quads, labels, dots).
  std::size_t quadCount() const { return items_.size(); }
  // Each listed quad as an upright rectangle of renderer pixels of its size round its centre (x, y of the
  // top-left corner, width, height), however it is turned.
  std::vector<std::array<float, 4>> quadRects() const;
  // The listed quads as a program of its own would draw them (the window benchmark's bare program): each
  // one's upright rectangle, and the picture file (with the pixel size it is rasterised at), the label
  // text and font size, or neither (a flat colour).
  struct QuadSource {
    std::array<float, 4> rect;
    std::string file;  // a picture that is drawn from a file
    int w = 0, h = 0;  // its raster size
    std::string text;  // a label
    int fontPx = 0;
    std::array<int, 4> color{};  // its colour (0..255 with alpha)
    float angle = 0;             // turned by this many degrees, clockwise on the screen
  };
  std::vector<QuadSource> quadSources() const;
  // Sprite paths drawn as placeholders in the last rendered frame.
  const std::set<std::string>& placeholdersDrawn() const { return placeholders_; }
  PictureCache& pictures() { return pictures_; }
  const std::string& fontFile() const { return labels_.fontFile(); }

 private:
  enum class Kind : std::uint8_t { Flat, Picture, Label };
  struct Item {
    Kind kind = Kind::Flat;
    std::array<eng::Vec2, 4> at{};  // renderer pixels: bottom-left, bottom-right, top-right, top-left
    eng::Color color;
    const eng::Sprite* sprite = nullptr;  // Picture
    float fill = 1;                       // Picture
    const std::string* text = nullptr;    // Label
    float fontPx = 0;                     // Label
  };

  void collectTree(eng::Object& o);
  void collectObject(eng::Object& o);
  void flat(const std::array<eng::Vec2, 4>& canvas, eng::Color c);
  std::array<eng::Vec2, 4> toRender(const std::array<eng::Vec2, 4>& canvas) const;
  void hash(const Item& item);

  void drawItems(const std::vector<SDL_Rect>* areas);
  SDL_Rect reach(const Item& item) const;
  void drawFlat(const std::array<eng::Vec2, 4>& at, eng::Color c);
  void drawTexture(SDL_Texture* t, const std::array<eng::Vec2, 4>& at, const SDL_FRect& src, eng::Color c);
  void drawPicture(const Item& item, const PictureCache::Want& size);
  void drawLabel(const Item& item);
  PictureCache::Want pictureSize(const Item& item);
  int labelSize(const Item& item);

  SDL_Renderer* renderer_;
  eng::Log* log_;
  PictureCache pictures_;
  LabelCache labels_;
  const eng::Screen* screen_ = nullptr;
  eng::Screen lastScreen_;
  std::vector<Item> items_;
  std::vector<PictureCache::Want> wants_;
  // The sizes pictures and labels were drawn at in the frame before and in this one.
  std::vector<PictureCache::Want> sizesBefore_, sizesNow_;
  std::vector<std::pair<const std::string*, int>> labelsBefore_, labelsNow_;
  std::uint64_t digest_ = 0;
  std::vector<std::uint64_t> itemHashes_;  // each listed item's digest
  // What the last rendered frame showed: its items' digests and reach, at that screen size.
  std::vector<std::uint64_t> shownHashes_;
  std::vector<SDL_Rect> shownReach_;
  eng::Screen shownScreen_;
  SDL_FRect clip_{};  // the window in renderer pixels, this frame
  std::set<std::string> placeholders_;
  TextLayout pixelFont_;
};

}  // namespace app
