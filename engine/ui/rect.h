#pragma once
#include <array>

#include "engine/core/math.h"

namespace eng {

class Object;

// The corners of an object's UI rectangle in its own local space: the pivot is the origin.
struct LocalRect {
  Vec2 min, max;
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};
LocalRect localRect(const Object& o);

// Whether a world point (on the canvas plane) lies in the object's rectangle, through its position,
// rotation and scale and those of its parents. A rectangle scaled to nothing contains no point.
bool rectContains(const Object& o, Vec2 world);

// The rectangle's corners in world space: bottom-left, bottom-right, top-right, top-left (for drawing).
std::array<Vec3, 4> worldCorners(const Object& o);

}  // namespace eng
