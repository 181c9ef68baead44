#pragma once
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace game {

// A component of another scene object that a screen finds once when it starts and uses later: the
// pointer together with a weak handle to its object. get() is the component while its object is alive
// and still carries it, nullptr otherwise, so a screen never calls into a component that has gone.
template <class T>
class SceneLink {
 public:
  // Links to `c` (nullptr: to nothing).
  T* link(T* c) {
    component_ = c;
    object_ = c ? eng::Ref(c->object()) : eng::Ref();
    return c;
  }
  T* get() const {
    eng::Object* o = object_.get();
    if (!o || !component_) return nullptr;
    return o->holds(component_) ? component_ : nullptr;
  }

 private:
  T* component_ = nullptr;
  eng::Ref object_;
};

}  // namespace game
