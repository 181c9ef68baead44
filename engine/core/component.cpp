#include "engine/core/component.h"

#include "engine/core/world.h"

#include <cmath>
#include <cstdio>

namespace eng {

std::string describeNumber(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  if (r == 0) r = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", r);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
std::string describeVec(Vec3 v) { return describeNumber(v.x) + "," + describeNumber(v.y) + "," + describeNumber(v.z); }
std::string describeVec(Vec2 v) { return describeNumber(v.x) + "," + describeNumber(v.y); }

World& Component::world() const { return object_->world(); }
Log& Component::log() const { return object_->world().log(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_) world().enabledChanged(*this);
}

void Component::reportUndeclared(std::string_view what, std::string_view name) const {
  world().log().error("scene '" + world().sceneName() + "', object '" + object_->path() + "', component '" +
                      kind() + "': no " + std::string(what) + " named '" + std::string(name) + "'");
}

RoutineHandle Component::startRoutine(std::string_view name) { return startRoutine(name, nullptr); }

RoutineHandle Component::startRoutine(std::string_view name, Object* arg) {
  if (destroyed_) return {};
  const RoutineEntry* r = info().routine(name);
  if (!r) {
    reportUndeclared("routine", name);
    return {};
  }
  return world().scheduler().start(this, name, r->make(*this, arg));
}

RoutineHandle Component::runRoutine(std::string_view name, Routine r) {
  if (destroyed_) return {};
  return world().scheduler().start(this, name, std::move(r));
}

void Component::stopRoutine(std::string_view name) { world().scheduler().stop(this, name); }
void Component::stopRoutine(RoutineHandle h) { world().scheduler().stop(h); }
void Component::stopAllRoutines() { world().scheduler().stopAll(this); }

void Component::invoke(std::string_view name, float delay) { invokeRepeating(name, delay, -1); }

void Component::invokeRepeating(std::string_view name, float firstDelay, float period) {
  if (destroyed_) return;
  const MethodEntry* m = info().method(name, kCall);
  if (!m) {
    reportUndeclared("delayed call", name);
    return;
  }
  world().scheduler().invoke(this, name, m, firstDelay, period);
}

void Component::cancelInvoke(std::string_view name) { world().scheduler().cancel(this, name); }
void Component::cancelInvoke() { world().scheduler().cancelAll(this); }
bool Component::isInvoking(std::string_view name) const { return world().scheduler().invoking(this, name); }

bool Component::callMethod(std::string_view name, Object* arg) {
  auto it = info().methods.find(name);
  if (it == info().methods.end()) {
    reportUndeclared("method", name);
    return false;
  }
  it->second.fn(*this, arg);
  return true;
}

}  // namespace eng
