#include "engine/core/component.h"

#include "engine/core/world.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace eng {

namespace {
constexpr double kLargestScaled = 9.0e15;
}  // namespace

std::string describeNumber(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  const double scaled = v * 1000.0;
  if (std::fabs(scaled) >= kLargestScaled) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  // std::llround rounds halves away from zero.
  const long long thousandths = std::llround(scaled);
  if (thousandths == 0) return "0";
  const bool negative = thousandths < 0;
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(thousandths) : static_cast<unsigned long long>(thousandths);
  std::string out = negative ? "-" : "";
  out += std::to_string(magnitude / 1000);
  unsigned long long fraction = magnitude % 1000;
  if (fraction != 0) {
    int digits = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    std::string frac = std::to_string(fraction);
    out += '.';
    out.append(static_cast<std::size_t>(digits) - frac.size(), '0');
    out += frac;
  }
  return out;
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
