#include "engine/ui/pointer_events.h"

#include "engine/ui/ui_fields.h"

namespace eng {

const ComponentInfo& PointerEvents::typeInfo() {
  static const ComponentInfo info = [] {
    ComponentInfo i = Declare<PointerEvents>("PointerEvents")
                          .field("pointerDown", &PointerEvents::pointerDown)
                          .field("beginDrag", &PointerEvents::beginDrag)
                          .field("drag", &PointerEvents::drag)
                          .field("endDrag", &PointerEvents::endDrag)
                          .builtIn("events")
                          .build();
    ui_fields::addOnField(i);
    return i;
  }();
  return info;
}

}  // namespace eng
