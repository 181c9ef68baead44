#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/binding.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {

class Component;
class Object;
class FieldContext;

// How a method may be reached by name.
enum MethodRole : unsigned {
  kCall = 1,      // delayed and repeating calls
  kMessage = 2,   // messages sent to the object
  kHandler = 4,   // bound by scene data to clicks, drags, presses, tween ends
};

struct MethodEntry {
  unsigned roles = 0;
  bool takesObject = false;  // handler given the event's object (or the binding's argument)
  std::function<void(Component&, Object*)> fn;
};

struct RoutineEntry {
  bool takesObject = false;
  std::function<Routine(Component&, Object*)> make;
};

// Sets a field from scene data; reports problems through the context (which knows the file and path).
using FieldSetter = std::function<void(Component&, const nlohmann::json&, FieldContext&)>;

// Scene object names a component looks up: `names` must exist in any scene holding the component and,
// when `when` is set, an object of that name.
struct LookupRule {
  std::string when;
  std::vector<std::string> names;
};

// Everything a component declares in one place: its kind name, how to create it, its named entry points.
struct ComponentInfo {
  std::string kind;
  std::function<std::unique_ptr<Component>()> create;
  std::map<std::string, MethodEntry, std::less<>> methods;
  std::map<std::string, RoutineEntry, std::less<>> routines;
  std::map<std::string, FieldSetter, std::less<>> fields;
  std::vector<LookupRule> lookups;
  bool builtIn = false;  // an engine part (image, tween ...) rather than a game component
  bool keepsObjectAlive = false;  // its object survives scene loads (so later scenes may look it up)
  bool updates = true;  // it has a per-frame update (Declare finds out; the frame skips the others)
  std::string alias;  // object key that stands for this component in scene data ("image" for Image)

  const MethodEntry* method(std::string_view name, unsigned role) const {
    auto it = methods.find(name);
    return it != methods.end() && (it->second.roles & role) ? &it->second : nullptr;
  }
  const RoutineEntry* routine(std::string_view name) const {
    auto it = routines.find(name);
    return it != routines.end() ? &it->second : nullptr;
  }
};

// Field kinds that scene data can set. Object references are by name and must resolve in the scene.
namespace field {
void set(int& out, const nlohmann::json& j, FieldContext& ctx);
void set(float& out, const nlohmann::json& j, FieldContext& ctx);
void set(bool& out, const nlohmann::json& j, FieldContext& ctx);
void set(std::string& out, const nlohmann::json& j, FieldContext& ctx);
void set(Vec2& out, const nlohmann::json& j, FieldContext& ctx);
void set(Vec3& out, const nlohmann::json& j, FieldContext& ctx);
void set(Ref& out, const nlohmann::json& j, FieldContext& ctx);
void set(std::vector<std::string>& out, const nlohmann::json& j, FieldContext& ctx);
void set(std::vector<float>& out, const nlohmann::json& j, FieldContext& ctx);
void set(std::vector<int>& out, const nlohmann::json& j, FieldContext& ctx);
void set(std::vector<Ref>& out, const nlohmann::json& j, FieldContext& ctx);
void set(std::vector<Binding>& out, const nlohmann::json& j, FieldContext& ctx);
}  // namespace field

// Builds a ComponentInfo:
//   const ComponentInfo& TouchTools::typeInfo() {
//     static const ComponentInfo info = Declare<TouchTools>("TouchTools")
//         .handler("BeginDrag", &TouchTools::BeginDrag)
//         .call("XrayAnimation", &TouchTools::XrayAnimation)
//         .routine("MoveBack", &TouchTools::MoveBack)
//         .field("ThirdScreen", &TouchTools::ThirdScreen)
//         .needs({"SoundEffects"})
//         .build();
//     return info;
//   }
template <class T>
class Declare {
 public:
  explicit Declare(std::string kind) {
    info_.kind = std::move(kind);
    info_.create = [] { return std::make_unique<T>(); };
    info_.updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
  }

  Declare& call(std::string name, void (T::*fn)()) { return add(std::move(name), kCall, fn); }
  Declare& message(std::string name, void (T::*fn)()) { return add(std::move(name), kMessage, fn); }
  Declare& handler(std::string name, void (T::*fn)()) { return add(std::move(name), kHandler, fn); }
  Declare& handler(std::string name, void (T::*fn)(Object&)) {
    auto& e = info_.methods[std::move(name)];
    e.roles |= kHandler;
    e.takesObject = true;
    e.fn = [fn](Component& c, Object* o) {
      if (o) (static_cast<T&>(c).*fn)(*o);
    };
    return *this;
  }
  // A method reachable in several ways (roles is a mask of MethodRole).
  Declare& method(std::string name, unsigned roles, void (T::*fn)()) { return add(std::move(name), roles, fn); }

  Declare& routine(std::string name, Routine (T::*fn)()) {
    info_.routines[std::move(name)] = {false, [fn](Component& c, Object*) { return (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  Declare& routine(std::string name, Routine (T::*fn)(Ref)) {
    info_.routines[std::move(name)] = {
        true, [fn](Component& c, Object* o) { return (static_cast<T&>(c).*fn)(o ? Ref(o) : Ref()); }};
    return *this;
  }

  template <class F>
  Declare& field(std::string name, F T::*member) {
    info_.fields[std::move(name)] = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      field::set(static_cast<T&>(c).*member, j, ctx);
    };
    return *this;
  }

  Declare& needs(std::vector<std::string> names) { return needsWhen("", std::move(names)); }
  Declare& needsWhen(std::string when, std::vector<std::string> names) {
    info_.lookups.push_back({std::move(when), std::move(names)});
    return *this;
  }
  Declare& builtIn(std::string alias = "") {
    info_.builtIn = true;
    info_.alias = std::move(alias);
    return *this;
  }
  Declare& keepsAlive() {
    info_.keepsObjectAlive = true;
    return *this;
  }

  ComponentInfo build() { return std::move(info_); }

 private:
  Declare& add(std::string name, unsigned roles, void (T::*fn)()) {
    auto& e = info_.methods[std::move(name)];
    e.roles |= roles;
    if (!e.fn) e.fn = [fn](Component& c, Object*) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }
  ComponentInfo info_;
};

}  // namespace eng
