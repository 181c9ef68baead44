#pragma once
#include "engine/core/math.h"

namespace eng {

// The canvas the screens are laid out on: landscape, centred on the origin, y up. World units are canvas
// units (the canvas root sits at the origin with scale 1).
constexpr float kCanvasWidth = 1280.f;
constexpr float kCanvasHeight = 720.f;
// The main camera looks at the canvas from this far in front of it: a screen point at depth 10 lies on the
// canvas plane (world z 0).
constexpr float kCameraDepth = 10.f;

// The window (or the headless screen) in pixels, (0, 0) at the bottom-left corner, y up. The design area,
// the 1280 x 720 canvas the screens are laid out in, is scaled to fit it whole and centred; the canvas the
// screen shows reaches past it to the window's edges (wider on a wider screen, taller on a taller one),
// so a screen of any shape is filled: backgrounds reach out to the edges and corner buttons go to the
// screen's own corners (their rectangles follow the visible canvas, engine/ui/rect.h).
struct Screen {
  float width = kCanvasWidth;
  float height = kCanvasHeight;

  // Pixels per canvas unit.
  float scale() const;
  // Pixel rectangle that the design area covers.
  Vec2 canvasMin() const;
  Vec2 canvasMax() const;
  bool onCanvas(Vec2 pixel) const;
  // The canvas units the whole screen shows, at least the design area's 1280 x 720.
  Vec2 visibleCanvas() const;
  // Taller than wide: a phone held upright, where the landscape game waits for the device to turn.
  bool upright() const { return height > width; }

  Vec2 screenToCanvas(Vec2 pixel) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
  // (x, y) in pixels and z the depth in front of the main camera, to a world point.
  Vec3 screenToWorld(Vec3 pixelWithDepth) const;
  // A world point to (x, y) in pixels and its depth in front of the main camera.
  Vec3 worldToScreen(Vec3 world) const;
};

}  // namespace eng
