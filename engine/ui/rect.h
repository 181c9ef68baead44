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

// The area that takes a press: the rectangle, widened round its centre to the rectangle's touch size
// (canvas units, whatever the scales above). Its size in canvas units, and whether a world point is in it.
Vec2 pressSize(const Object& o);
bool pressContains(const Object& o, Vec2 world);

// Gives a rectangle a new size the way a screen of another shape does: each child keeps its anchored
// position (a child anchored to a corner stays at that corner), a child stretched between two anchors
// grows by its share of the change, a covering child (RectFit::Cover) is scaled evenly to cover it, and
// the same follows down the tree for every child whose size changed.
void resizeRect(Object& o, Vec2 size);

}  // namespace eng
