#include "engine/ui/rect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"

namespace eng {

LocalRect localRect(const Object& o) {
  const RectData& r = o.rect();
  return {{-r.pivot.x * r.size.x, -r.pivot.y * r.size.y},
          {(1 - r.pivot.x) * r.size.x, (1 - r.pivot.y) * r.size.y}};
}

bool rectContains(const Object& o, Vec2 world) {
  const Vec3 s = o.lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  const Vec3 local = o.worldToLocal({world.x, world.y, o.position().z});
  return localRect(o).contains(local.xy());
}

std::array<Vec3, 4> worldCorners(const Object& o) {
  const LocalRect r = localRect(o);
  return {o.localToWorld({r.min.x, r.min.y, 0}), o.localToWorld({r.max.x, r.min.y, 0}),
          o.localToWorld({r.max.x, r.max.y, 0}), o.localToWorld({r.min.x, r.max.y, 0})};
}

namespace {

// The pressable box in the object's own space: the rectangle, grown round its centre to the touch size.
LocalRect pressRect(const Object& o, Vec3 scale) {
  LocalRect r = localRect(o);
  const Vec2 touch = o.rect().touch;
  if (touch.x <= 0 && touch.y <= 0) return r;
  const Vec2 c = (r.min + r.max) * 0.5f;
  const float hx = std::max((r.max.x - r.min.x) / 2, touch.x / 2 / std::fabs(scale.x));
  const float hy = std::max((r.max.y - r.min.y) / 2, touch.y / 2 / std::fabs(scale.y));
  return {{c.x - hx, c.y - hy}, {c.x + hx, c.y + hy}};
}

void fitCover(Object& child, Vec2 parentSize) {
  const Vec2 own = child.rect().size;
  if (own.x <= 0 || own.y <= 0) return;
  const float k = std::max({1.f, parentSize.x / own.x, parentSize.y / own.y});
  const Vec3 s = child.localScale();
  child.setLocalScale({k, k, s.z});
}

}  // namespace

Vec2 pressSize(const Object& o) {
  const Vec3 s = o.lossyScale();
  if (s.x == 0 || s.y == 0) return {0, 0};
  const LocalRect r = pressRect(o, s);
  return {(r.max.x - r.min.x) * std::fabs(s.x), (r.max.y - r.min.y) * std::fabs(s.y)};
}

bool pressContains(const Object& o, Vec2 world) {
  const Vec3 s = o.lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  const Vec3 local = o.worldToLocal({world.x, world.y, o.position().z});
  return pressRect(o, s).contains(local.xy());
}

void resizeRect(Object& o, Vec2 size) {
  RectData& r = o.rect();
  if (r.size == size) return;
  const Vec2 grown = size - r.size;
  // Anchored places are measured against the parent's rectangle: read them before it changes.
  std::vector<Vec2> places;
  places.reserve(o.childCount());
  for (const auto& c : o.children()) places.push_back(c->anchoredPosition());
  r.size = size;
  for (std::size_t i = 0; i < places.size(); ++i) {
    Object& c = *o.child(i);
    c.setAnchoredPosition(places[i]);
    if (!c.hasRect()) continue;
    const RectData& cr = c.rect();
    if (cr.fit == RectFit::Cover) fitCover(c, size);
    const Vec2 stretch = cr.anchorMax - cr.anchorMin;
    if (stretch.x != 0 || stretch.y != 0)
      resizeRect(c, {cr.size.x + stretch.x * grown.x, cr.size.y + stretch.y * grown.y});
  }
}

}  // namespace eng
