#include "engine/ui/screen.h"

#include <algorithm>

namespace eng {

float Screen::scale() const {
  const float s = std::min(width / kCanvasWidth, height / kCanvasHeight);
  return s > 0 ? s : 1.f;  // a window without size yet maps like the headless screen
}

Vec2 Screen::canvasMin() const {
  const float s = scale();
  return {(width - kCanvasWidth * s) * 0.5f, (height - kCanvasHeight * s) * 0.5f};
}

Vec2 Screen::canvasMax() const {
  const float s = scale();
  return {(width + kCanvasWidth * s) * 0.5f, (height + kCanvasHeight * s) * 0.5f};
}

bool Screen::onCanvas(Vec2 p) const {
  const Vec2 lo = canvasMin(), hi = canvasMax();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

Vec2 Screen::visibleCanvas() const {
  const float s = scale();
  return {std::max(kCanvasWidth, width / s), std::max(kCanvasHeight, height / s)};
}

Vec2 Screen::screenToCanvas(Vec2 p) const {
  const float s = scale();
  return {(p.x - width * 0.5f) / s, (p.y - height * 0.5f) / s};
}

Vec2 Screen::canvasToScreen(Vec2 c) const {
  const float s = scale();
  return {c.x * s + width * 0.5f, c.y * s + height * 0.5f};
}

Vec3 Screen::screenToWorld(Vec3 p) const {
  const Vec2 c = screenToCanvas(p.xy());
  return {c.x, c.y, p.z - kCameraDepth};
}

Vec3 Screen::worldToScreen(Vec3 w) const {
  const Vec2 s = canvasToScreen(w.xy());
  return {s.x, s.y, w.z + kCameraDepth};
}

}  // namespace eng
