#include "app/touch_areas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"

namespace app {

namespace {

bool pressable(const eng::Object& o) {
  const auto* img = o.get<eng::Image>();
  if (!o.hasRect() || !img || !img->catchesPointer()) return false;
  if (o.get<eng::Button>()) return true;
  const auto* pe = o.get<eng::PointerEvents>();
  return pe && (pe->takesDrags() || !pe->pointerDown.empty());
}

// The press area at the size it is shown at: a scale of 0 above it is a popup's closed state, counted open.
eng::Vec2 shownPressSize(const eng::Object& o) {
  eng::Vec2 s{1, 1};
  for (const eng::Object* p = &o; p; p = p->parent()) {
    const eng::Vec3 k = p->localScale();
    s.x *= k.x != 0 ? std::fabs(k.x) : 1.f;
    s.y *= k.y != 0 ? std::fabs(k.y) : 1.f;
  }
  const eng::RectData& r = o.rect();
  return {std::max(r.size.x * s.x, r.touch.x), std::max(r.size.y * s.y, r.touch.y)};
}

}  // namespace

std::vector<SmallTouch> smallTouchAreas(eng::SceneLoader& loader, const eng::World& kindsFrom) {
  std::vector<SmallTouch> out;
  std::vector<std::string> errors;
  if (!loader.loadBuildOrder(errors)) return out;
  for (const std::string& scene : loader.buildOrder()) {
    eng::Log log;
    log.setQuiet(true);
    eng::World w(log);
    for (const auto& [kind, info] : kindsFrom.kinds()) w.registerKind(*info);
    w.setBuilding(true);
    errors.clear();
    if (!loader.build(w, scene, errors)) continue;
    w.forEachObject([&](eng::Object& o) {
      if (!pressable(o)) return;
      const eng::Vec2 size = shownPressSize(o);
      if (size.x + 0.01f < kLeastTouch || size.y + 0.01f < kLeastTouch)
        out.push_back({scene, o.path(), size.x, size.y});
    });
  }
  return out;
}

}  // namespace app
