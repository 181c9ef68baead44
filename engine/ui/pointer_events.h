#pragma once
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"

namespace eng {

// Bindings of pointer presses and drags on an object. Each handler is given this object. A press or a
// drag that starts on a child without such bindings goes to the nearest ancestor that has them.
//
// Scene data (kind "PointerEvents", alias "events"): "pointerDown", "beginDrag", "drag", "endDrag"
// (bindings), "on" (enabled flag; a disabled one gets nothing).
class PointerEvents : public Component {
  DG_COMPONENT(PointerEvents)
 public:
  std::vector<Binding> pointerDown;
  std::vector<Binding> beginDrag;
  std::vector<Binding> drag;
  std::vector<Binding> endDrag;

  bool takesDrags() const { return !beginDrag.empty() || !drag.empty() || !endDrag.empty(); }
};

}  // namespace eng
