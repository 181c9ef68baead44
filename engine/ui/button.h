#pragma once
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"

namespace eng {

// A button: a press and release on its object (or on a child) without a drag is a click, which runs
// its click bindings, but only while it is interactable and enabled. A button that is not interactable
// still takes the click, so nothing behind it gets one.
//
// Scene data (kind "Button", alias "button"): "interactable", "onClick" (bindings), "on" (enabled flag).
class Button : public Component {
  DG_COMPONENT(Button)
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  std::vector<Binding>& onClick() { return onClick_; }
  const std::vector<Binding>& onClick() const { return onClick_; }

  // Runs the click bindings, given the button's object, if the button takes clicks now. True if it did.
  bool click();

  void describe(Props& out) const override;

 private:
  bool interactable_ = true;
  std::vector<Binding> onClick_;
};

}  // namespace eng
