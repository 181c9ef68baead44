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

// The window (or the headless screen) in pixels, (0, 0) at the bottom-left corner, y up. The canvas is
// scaled to fit it whole and centred; where the aspect differs, bars fill the rest (left and right on a
// wider screen, top and bottom on a taller one).
struct Screen {
  float width = kCanvasWidth;
  float height = kCanvasHeight;

  // Pixels per canvas unit.
  float scale() const;
  // Pixel rectangle that the canvas covers (the rest is bars).
  Vec2 canvasMin() const;
  Vec2 canvasMax() const;
  bool onCanvas(Vec2 pixel) const;

  Vec2 screenToCanvas(Vec2 pixel) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
  // (x, y) in pixels and z the depth in front of the main camera, to a world point.
  Vec3 screenToWorld(Vec3 pixelWithDepth) const;
  // A world point to (x, y) in pixels and its depth in front of the main camera.
  Vec3 worldToScreen(Vec3 world) const;
};

}  // namespace eng
