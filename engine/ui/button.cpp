#include "engine/ui/button.h"

#include "engine/ui/ui_fields.h"

namespace eng {

const ComponentInfo& Button::typeInfo() {
  static const ComponentInfo info = [] {
    ComponentInfo i = Declare<Button>("Button")
                          .field("interactable", &Button::interactable_)
                          .field("onClick", &Button::onClick_)
                          .builtIn("button")
                          .build();
    ui_fields::addOnField(i);
    return i;
  }();
  return info;
}

bool Button::click() {
  if (!interactable_ || !isActiveAndEnabled() || destroyed()) return false;
  eng::invoke(onClick_, object());
  return true;
}

void Button::describe(Props& out) const { out.emplace_back("interactable", describeFlag(interactable_)); }

}  // namespace eng
