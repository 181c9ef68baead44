#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component_info.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class World;
class Log;

// A plain class attached to a scene object. Lifecycle, in order: awake (created, on first activation),
// onEnable, start (before its first update, after every object of its scene exists), update every frame,
// onApplicationPause (true: the app went to the background; false: it came back), onDisable, onDestroy.
// The world makes each of these calls through eng::guarded (guard.h): one that throws is one error line,
// and the lifecycle and the frame go on as if it had returned.
// Each component declares its named entry points in its ComponentInfo (see component_info.h).
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  // Components come from the block pool: adding one in play (a tween) and dropping it again does not
  // reach the heap.
  static void* operator new(std::size_t n) { return pool::take(n); }
  static void operator delete(void* p, std::size_t n) noexcept { pool::give(p, n); }

  virtual const ComponentInfo& info() const = 0;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  // A component whose update() changes the world by itself tells when (seconds of real time from now; 0:
  // every frame), so that a window can sleep until then; the default is never (nothing but events
  // changes it).
  virtual double changesIn() const { return kNeverChanges; }
  static constexpr double kNeverChanges = 1e30;
  // Trigger contact: an area of `other` started to overlap one of this object's areas.
  virtual void onTriggerEnter(Object& /*other*/) {}
  // What a headless run prints about this part of an object ("image" "on", "alpha" "0.5", ...);
  // numbers go through describeNumber so that every part prints them alike.
  using Props = std::vector<std::pair<std::string, std::string>>;
  virtual void describe(Props& /*out*/) const {}

  Object& object() const { return *object_; }
  World& world() const;
  Log& log() const;
  const std::string& kind() const { return info().kind; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
  bool destroyed() const { return destroyed_; }

  // Timed routines, by their declared names. A start runs the routine at once up to its first wait.
  RoutineHandle startRoutine(std::string_view name);
  RoutineHandle startRoutine(std::string_view name, Object* arg);
  RoutineHandle startRoutine(std::string_view name, Ref arg) { return startRoutine(name, arg.get()); }
  // Starts a routine made by code under a name (for routines with other arguments).
  RoutineHandle runRoutine(std::string_view name, Routine r);
  void stopRoutine(std::string_view name);
  void stopRoutine(RoutineHandle h);
  void stopAllRoutines();

  // Delayed and repeating calls of this component's declared methods, in game time.
  void invoke(std::string_view name, float delay);
  void invokeRepeating(std::string_view name, float firstDelay, float period);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  // Calls a declared method by name on this component (used by messages and bindings).
  bool callMethod(std::string_view name, Object* arg = nullptr);

  // Reports a name that this component does not declare: one log line with scene, object, component, name.
  void reportUndeclared(std::string_view what, std::string_view name) const;

 private:
  friend class World;
  friend class Object;
  friend class SceneLoader;
  Object* object_ = nullptr;
  bool updates_ = true;  // its kind has a per-frame update
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not
  bool started_ = false;
  bool destroyed_ = false;
};

// Numbers as headless runs print them: at most three decimals, no trailing zeros.
std::string describeNumber(double v);
std::string describeVec(Vec3 v);
std::string describeVec(Vec2 v);
inline std::string describeFlag(bool b) { return b ? "1" : "0"; }

// Declares typeInfo() and info() for a component class; define typeInfo() in the .cpp with Declare<T>.
#define DG_COMPONENT(T)                    \
 public:                                   \
  static const ::eng::ComponentInfo& typeInfo(); \
  const ::eng::ComponentInfo& info() const override { return typeInfo(); }

}  // namespace eng
