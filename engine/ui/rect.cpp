#include "engine/ui/rect.h"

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

}  // namespace eng
