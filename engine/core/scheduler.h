#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/routine.h"

namespace eng {

class Component;
class Log;
struct MethodEntry;

// Timed routines and delayed/repeating calls, each owned by a component and known by name.
// Due times are absolute, so repeating calls never drift; nothing started in a frame runs again in that frame.
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock, Log* log = nullptr) : clock_(clock), log_(log) {
    routines_.reserve(64);  // room for a busy screen's, so that starting one rarely grows the list
    calls_.reserve(64);
  }
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait. A routine that ends there yields an already-ended handle.
  RoutineHandle start(Component* owner, std::string_view name, Routine r);
  void stop(Component* owner, std::string_view name);  // every routine of that name on that component
  void stop(RoutineHandle h);
  void stopAll(Component* owner);
  bool running(RoutineHandle h) const;
  std::size_t routineCount(const Component* owner = nullptr) const;

  void invoke(Component* owner, std::string_view name, const MethodEntry* m, float delay, float period = -1);
  void cancel(Component* owner, std::string_view name);
  void cancelAll(Component* owner);
  bool invoking(const Component* owner, std::string_view name) const;
  std::size_t callCount(const Component* owner = nullptr) const;

  // Ends everything the component owns (it is being destroyed).
  void removeOwner(Component* owner) {
    stopAll(owner);
    cancelAll(owner);
  }

  // Seconds of real time until the next routine or call is due (0: at the next frame; kNever: none).
  double dueIn() const;
  static constexpr double kNever = 1e30;

  // Resumes routines whose wait is over, then runs calls that are due.
  void step();

 private:
  struct RoutineSlot {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::string_view name;  // interned
    std::uint64_t id = 0;
    double until = 0;
    std::uint64_t afterFrame = 0;  // resumes only on a later frame
    WaitKind kind = WaitKind::None;
    bool dead = false;
    bool running = false;
  };
  struct CallSlot {
    Component* owner = nullptr;
    std::string_view name;  // interned
    const MethodEntry* method = nullptr;
    double due = 0;
    double base = 0;  // the first due time of a repeating call
    std::uint64_t count = 0;
    double period = -1;
    std::uint64_t afterFrame = 0;
    bool dead = false;
  };

  // Runs the routine in slot i until its next wait or its end.
  void resume(std::size_t i);
  void arm(RoutineSlot& s);
  void kill(RoutineSlot& s);
  void compact();
  // The one kept copy of a routine's or call's name: starting the same routine again copies nothing.
  std::string_view intern(std::string_view name);

  const Clock& clock_;
  Log* log_;  // where a routine or call that throws is reported
  std::vector<RoutineSlot> routines_;
  std::vector<CallSlot> calls_;
  std::set<std::string, std::less<>> names_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // nested step/start calls: compaction waits until the outermost returns
};

}  // namespace eng
