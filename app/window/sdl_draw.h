#pragma once
#include <array>
#include <vector>

#include <SDL.h>

#include "app/window/bitmap_font.h"
#include "engine/core/math.h"
#include "engine/ui/color.h"
#include "engine/ui/screen.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace app {

// Draws the world into the window: every active object in hierarchy order (the current scene, then the
// objects kept alive across scenes, on top), each object's image, then its label, then its particles,
// then its children. Images are flat quads in their sprite's placeholder colour (pictures are not loaded),
// labels use the built-in font, particles are dots flying out of the burst and fading. Everything is one
// batch of triangles, clipped to the canvas; the bars beside it stay black.
class Drawer {
 public:
  explicit Drawer(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Clears the window and draws the frame (not presented).
  void draw(eng::World& world, const eng::Screen& screen);
  // Triangles of the last frame (two per quad).
  std::size_t quadCount() const { return indices_.size() / 6; }

 private:
  void drawTree(eng::Object& o);
  void drawObject(eng::Object& o);
  // A quad given by its canvas corners (bottom-left, bottom-right, top-right, top-left).
  void quad(const std::array<eng::Vec2, 4>& canvas, eng::Color c);

  SDL_Renderer* renderer_;
  const eng::Screen* screen_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  TextLayout text_;
};

}  // namespace app
