#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Object;
struct MethodEntry;
struct RoutineEntry;

// A scene-data binding of an event (a click, a press, a drag, a tween's end) to a declared handler of
// a component, or to a built-in action: activate or deactivate an object, start a routine.
struct Binding {
  enum class Kind { Call, Activate, Deactivate, StartRoutine };
  Kind kind = Kind::Call;
  Ref target;             // the object that carries the component, or the one to (de)activate
  std::string component;  // kind name of the component (Call, StartRoutine)
  std::string name;       // handler or routine name
  bool argIsEvent = true; // the handler gets the event's object; otherwise `arg`
  Ref arg;
  bool hasArg = false;
};

// Runs the binding for an event of `source`.
void invoke(const Binding& b, Object& source);
void invoke(const std::vector<Binding>& list, Object& source);

}  // namespace eng
