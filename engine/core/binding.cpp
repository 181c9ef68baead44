#include "engine/core/binding.h"

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/world.h"

namespace eng {

void invoke(const Binding& b, Object& source) {
  Object* target = b.target.get();
  if (!target) return;  // the object has gone
  switch (b.kind) {
    case Binding::Kind::Activate: target->setActive(true); return;
    case Binding::Kind::Deactivate: target->setActive(false); return;
    case Binding::Kind::Call:
    case Binding::Kind::StartRoutine: break;
  }
  Component* c = target->getByKind(b.component);
  if (!c) {
    source.world().log().error("scene '" + source.world().sceneName() + "': '" + source.path() +
                               "' is bound to " + b.component + "." + b.name + " on '" + target->path() +
                               "', which has no " + b.component);
    return;
  }
  Object* arg = b.argIsEvent ? &source : b.arg.get();
  guarded(source.world().log(), b.name.c_str(), [&] {
    if (b.kind == Binding::Kind::StartRoutine)
      c->startRoutine(b.name, arg);
    else
      c->callMethod(b.name, arg);
  });
}

void invoke(const std::vector<Binding>& list, Object& source) {
  for (std::size_t i = 0; i < list.size(); ++i) invoke(list[i], source);
}

}  // namespace eng
