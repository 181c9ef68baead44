#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_info.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Game code gives durations as single-precision floats (0.1f is 0.100000001...). Read them to the
// microsecond, so that 6000 periods of 0.1 s end at 600 s and not a frame later.
double exactSeconds(float s) { return s <= 0 ? 0.0 : std::round(static_cast<double>(s) * 1e6) / 1e6; }
}  // namespace

Scheduler::~Scheduler() {
  for (auto& s : routines_)
    if (s.handle) s.handle.destroy();
}

RoutineHandle Scheduler::start(Component* owner, std::string_view name, Routine r) {
  if (!r) return {};
  RoutineSlot slot;
  slot.handle = r.release();
  slot.owner = owner;
  slot.name = intern(name);
  slot.id = nextId_++;
  const auto id = slot.id;
  routines_.push_back(std::move(slot));
  ++depth_;
  resume(routines_.size() - 1);
  --depth_;
  return RoutineHandle{id};
}

void Scheduler::resume(std::size_t i) {
  auto h = routines_[i].handle;
  routines_[i].running = true;
  h.resume();  // may start or stop other routines: routines_ may grow, so re-index afterwards
  RoutineSlot& s = routines_[i];
  s.running = false;
  if (h.done() && h.promise().error && log_) {
    guarded(*log_, ("routine " + std::string(s.name)).c_str(), [&] { std::rethrow_exception(h.promise().error); });
  }
  if (s.dead || h.done()) {
    s.dead = false;  // let kill destroy it now that it is not running
    kill(s);
    return;
  }
  arm(s);
}

void Scheduler::arm(RoutineSlot& s) {
  auto& p = s.handle.promise();
  s.kind = p.waitKind;
  s.afterFrame = clock_.frame;
  const double secs = exactSeconds(p.waitSeconds);
  if (s.kind == WaitKind::GameSeconds) s.until = clock_.gameTime + secs;
  if (s.kind == WaitKind::RealSeconds) s.until = clock_.realTime + secs;
}

void Scheduler::kill(RoutineSlot& s) {
  if (s.dead) return;
  s.dead = true;
  if (s.running) return;  // destroyed by resume() once it is back
  if (s.handle) s.handle.destroy();
  s.handle = {};
}

void Scheduler::stop(Component* owner, std::string_view name) {
  for (auto& s : routines_)
    if (!s.dead && s.owner == owner && s.name == name) kill(s);
}

void Scheduler::stop(RoutineHandle h) {
  for (auto& s : routines_)
    if (!s.dead && s.id == h.id) kill(s);
}

void Scheduler::stopAll(Component* owner) {
  for (auto& s : routines_)
    if (!s.dead && s.owner == owner) kill(s);
}

bool Scheduler::running(RoutineHandle h) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const RoutineSlot& s) { return !s.dead && s.id == h.id; });
}

std::size_t Scheduler::routineCount(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [&](const RoutineSlot& s) {
    return !s.dead && (!owner || s.owner == owner);
  }));
}

void Scheduler::invoke(Component* owner, std::string_view name, const MethodEntry* m, float delay, float period) {
  if (!m) return;
  CallSlot c;
  c.owner = owner;
  c.name = intern(name);
  c.method = m;
  c.due = clock_.gameTime + exactSeconds(delay);
  c.base = c.due;
  c.period = period < 0 ? -1.0 : exactSeconds(period);
  c.afterFrame = clock_.frame;
  calls_.push_back(std::move(c));
}

void Scheduler::cancel(Component* owner, std::string_view name) {
  for (auto& c : calls_)
    if (c.owner == owner && c.name == name) c.dead = true;
}

void Scheduler::cancelAll(Component* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.dead = true;
}

bool Scheduler::invoking(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const CallSlot& c) { return !c.dead && c.owner == owner && c.name == name; });
}

std::size_t Scheduler::callCount(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(
      calls_.begin(), calls_.end(), [&](const CallSlot& c) { return !c.dead && (!owner || c.owner == owner); }));
}

void Scheduler::step() {
  ++depth_;
  // Routines first. Ones started during this loop were armed for a later frame and are skipped.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    const RoutineSlot& s = routines_[i];
    if (s.dead || s.running || clock_.frame <= s.afterFrame) continue;
    bool due = true;
    if (s.kind == WaitKind::GameSeconds) due = clock_.gameTime + kTimeEpsilon >= s.until;
    if (s.kind == WaitKind::RealSeconds) due = clock_.realTime + kTimeEpsilon >= s.until;
    if (due) resume(i);
  }
  // Then delayed and repeating calls.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    CallSlot& c = calls_[i];
    if (c.dead || clock_.frame <= c.afterFrame || clock_.gameTime + kTimeEpsilon < c.due) continue;
    if (c.period >= 0) {
      ++c.count;  // due times count from the first, so they never drift
      c.due = c.period > 0 ? c.base + static_cast<double>(c.count) * c.period : clock_.gameTime;
      c.afterFrame = clock_.frame;
    } else {
      c.dead = true;
    }
    Component* owner = c.owner;
    const MethodEntry* m = c.method;
    // May schedule more calls: `c` is not used after this.
    if (log_)
      guarded(*log_, "delayed call", [&] { m->fn(*owner, nullptr); });
    else
      m->fn(*owner, nullptr);
  }
  --depth_;
  if (depth_ == 0) compact();
}

double Scheduler::dueIn() const {
  const auto gameIn = [this](double at) {
    if (at <= clock_.gameTime) return 0.0;
    return clock_.timeScale > 0 ? (at - clock_.gameTime) / static_cast<double>(clock_.timeScale) : kNever;
  };
  double in = kNever;
  for (const RoutineSlot& s : routines_) {
    if (s.dead) continue;
    if (s.kind == WaitKind::GameSeconds)
      in = std::min(in, gameIn(s.until));
    else if (s.kind == WaitKind::RealSeconds)
      in = std::min(in, std::max(0.0, s.until - clock_.realTime));
    else
      return 0;  // waits for the next frame
  }
  for (const CallSlot& c : calls_)
    if (!c.dead) in = std::min(in, gameIn(c.due));
  return in;
}

std::string_view Scheduler::intern(std::string_view name) {
  auto it = names_.find(name);
  if (it == names_.end()) it = names_.emplace(name).first;
  return *it;
}

void Scheduler::compact() {
  std::erase_if(routines_, [](const RoutineSlot& s) { return s.dead && !s.running; });
  std::erase_if(calls_, [](const CallSlot& c) { return c.dead; });
}

}  // namespace eng
