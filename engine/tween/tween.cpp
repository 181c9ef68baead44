#include "engine/tween/tween.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/io/field_context.h"
#include "engine/io/input_file.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

namespace eng {

// ---- playing ----

void TweenBase::onEnable() {
  starting_ = true;
  delayLeft_ = 0;
  TweenSystem::of(world()).add(*this);
}

void TweenBase::onDisable() {
  if (auto* s = world().system<TweenSystem>()) s->remove(*this);
}

void TweenBase::play(bool forward) {
  dir_ = forward ? 1 : -1;
  setEnabled(true);
}

void TweenBase::resetToBeginning() {
  factor_ = dir_ > 0 ? 0.0 : 1.0;
  starting_ = true;
  delayLeft_ = 0;
  write();
}

void TweenBase::standAt(float factor) { factor_ = factor < 0 ? 0.0 : factor > 1 ? 1.0 : factor; }

void TweenBase::addOnFinished(std::function<void()> fn) {
  if (fn) callbacks_.push_back(std::move(fn));
}

void TweenBase::clearOnFinished() {
  callbacks_.clear();
  if (firing_) clearAsked_ = true;
}

void TweenBase::step() {
  const Clock& clock = world().clock();
  const double dt = ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
  if (starting_) {
    // The step that starts a play: it only starts the delay (time counts from here).
    starting_ = false;
    if (style == Style::Once && (dir_ > 0 ? factor_ >= 1.0 : factor_ <= 0.0)) {
      // Already at the end of this direction: nothing to play, nothing finished.
      write();
      setEnabled(false);
      return;
    }
    delayLeft_ = delay > 0 ? delay : 0.0;
    if (delayLeft_ > kTimeEpsilon) return;
    delayLeft_ = 0;
    advance(0);
    return;
  }
  double run = dt;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > kTimeEpsilon) return;
    run = delayLeft_ < 0 ? -delayLeft_ : 0.0;  // the part of this step after the delay
    delayLeft_ = 0;
  }
  advance(run);
}

void TweenBase::advance(double seconds) {
  const double end = dir_ > 0 ? 1.0 : 0.0;
  if (!(duration > 0)) {
    // No duration: at the end at once. Loops and ping-pongs stand there.
    factor_ = end;
    write();
    if (style == Style::Once) finish();
    return;
  }
  const double eps = kTimeEpsilon / duration;
  factor_ += dir_ * seconds / duration;
  switch (style) {
    case Style::Once:
      if (dir_ > 0 ? factor_ >= 1.0 - eps : factor_ <= eps) {
        factor_ = end;
        write();
        finish();
        return;
      }
      break;
    case Style::Loop:
      if (dir_ > 0 && factor_ > 1.0 - eps) {
        factor_ -= std::floor(factor_ + eps);
        if (factor_ < 0) factor_ = 0;
      } else if (dir_ < 0 && factor_ < eps) {
        factor_ -= std::floor(factor_ - eps);
        if (factor_ > 1) factor_ = 1;
      }
      break;
    case Style::PingPong:
      // Reflect at the ends; a long step may turn more than once.
      for (int turns = 0; turns < 64 && (factor_ > 1.0 || factor_ < 0.0); ++turns) {
        factor_ = factor_ > 1.0 ? 2.0 - factor_ : -factor_;
        dir_ = -dir_;
      }
      if (factor_ > 1.0) factor_ = 1.0;
      if (factor_ < 0.0) factor_ = 0.0;
      break;
  }
  write();
}

void TweenBase::finish() {
  // Off first, so that a callback sees the tween stopped and may play it again.
  setEnabled(false);
  std::vector<std::function<void()>> list;
  list.swap(callbacks_);  // callbacks may add or clear registrations meanwhile
  firing_ = true;
  clearAsked_ = false;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]();
  firing_ = false;
  if (!clearAsked_) {
    for (auto& f : callbacks_) list.push_back(std::move(f));  // those added during the calls come last
    callbacks_.swap(list);
  }
  clearAsked_ = false;
  if (!onFinished.empty()) eng::invoke(onFinished, object());
}

void TweenBase::describeAs(const char* key, bool first, Props& out) const {
  if (first) out.emplace_back(key, enabled() ? "on" : "off");
}

// ---- the four kinds ----

namespace {

Vec3 mix(Vec3 a, Vec3 b, float t) {
  if (t <= 0.f) return a;
  if (t >= 1.f) return b;
  return lerp(a, b, t);
}

float mix(float a, float b, float t) {
  if (t <= 0.f) return a;
  if (t >= 1.f) return b;
  return lerp(a, b, t);
}

TweenBase& base(Component& c) { return static_cast<TweenBase&>(c); }

void nonNegative(float& out, const nlohmann::json& j, FieldContext& ctx) {
  float v = out;
  field::set(v, j, ctx);
  if (v < 0) return ctx.error("expected a number of seconds, not below 0, found " + excerptJson(j));
  out = v;
}

// The settings every tween kind shares, and the handlers scene bindings may call.
void addShared(ComponentInfo& info) {
  info.fields["duration"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
    nonNegative(base(c).duration, j, ctx);
  };
  info.fields["delay"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
    nonNegative(base(c).delay, j, ctx);
  };
  info.fields["ignoreTimeScale"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
    field::set(base(c).ignoreTimeScale, j, ctx);
  };
  info.fields["onFinished"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
    field::set(base(c).onFinished, j, ctx);
  };
  info.fields["atEnd"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
    bool atEnd = false;
    field::set(atEnd, j, ctx);
    base(c).standAt(atEnd ? 1.0f : 0.0f);
  };
  info.fields["style"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
    std::string s;
    field::set(s, j, ctx);
    if (!j.is_string()) return;
    if (s == "once") base(c).style = TweenBase::Style::Once;
    else if (s == "loop") base(c).style = TweenBase::Style::Loop;
    else if (s == "pingPong") base(c).style = TweenBase::Style::PingPong;
    else ctx.error("unknown style '" + s + "' (once, loop, pingPong)");
  };
  info.fields["easing"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
    std::string s;
    field::set(s, j, ctx);
    if (!j.is_string()) return;
    if (auto e = easeByName(s))
      base(c).easing = *e;
    else
      ctx.error("unknown easing '" + s + "' (linear, easeIn, easeOut, easeInOut, bounceIn, bounceOut, expoOut)");
  };
  auto method = [&info](const char* name, void (*fn)(TweenBase&)) {
    MethodEntry& m = info.methods[name];
    m.roles = kHandler | kCall | kMessage;
    m.fn = [fn](Component& c, Object*) { fn(base(c)); };
  };
  method("PlayForward", [](TweenBase& t) { t.playForward(); });
  method("PlayReverse", [](TweenBase& t) { t.playReverse(); });
  method("ResetToBeginning", [](TweenBase& t) { t.resetToBeginning(); });
}

// A scale: one number for all three axes, [x, y] (z stays 1) or [x, y, z].
void setScale(Vec3& out, const nlohmann::json& j, FieldContext& ctx) {
  if (j.is_number()) {
    float f = out.x;
    const std::size_t before = ctx.errorCount();
    field::set(f, j, ctx);
    if (ctx.errorCount() == before) out = {f, f, f};
    return;
  }
  Vec3 v = out;
  field::set(v, j, ctx);
  if (j.is_array() && j.size() == 2) v.z = 1;
  out = v;
}

}  // namespace

const ComponentInfo& TweenPosition::typeInfo() {
  static const ComponentInfo info = [] {
    ComponentInfo i = Declare<TweenPosition>("TweenPosition")
                          .field("from", &TweenPosition::from)
                          .field("to", &TweenPosition::to)
                          .field("worldSpace", &TweenPosition::worldSpace)
                          .builtIn()
                          .build();
    addShared(i);
    return i;
  }();
  return info;
}

void TweenPosition::apply(float t) {
  const Vec3 v = mix(from, to, t);
  if (worldSpace)
    object().setPosition(v);
  else
    object().setLocalPosition(v);
}

void TweenPosition::describe(Props& out) const { describeAs("tweenPos", object().get<TweenPosition>() == this, out); }

const ComponentInfo& TweenScale::typeInfo() {
  static const ComponentInfo info = [] {
    ComponentInfo i = Declare<TweenScale>("TweenScale").builtIn().build();
    i.fields["from"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      setScale(static_cast<TweenScale&>(c).from, j, ctx);
    };
    i.fields["to"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      setScale(static_cast<TweenScale&>(c).to, j, ctx);
    };
    addShared(i);
    return i;
  }();
  return info;
}

void TweenScale::apply(float t) { object().setLocalScale(mix(from, to, t)); }

void TweenScale::describe(Props& out) const { describeAs("tweenScale", object().get<TweenScale>() == this, out); }

const ComponentInfo& TweenRotation::typeInfo() {
  static const ComponentInfo info = [] {
    ComponentInfo i = Declare<TweenRotation>("TweenRotation")
                          .field("from", &TweenRotation::from)
                          .field("to", &TweenRotation::to)
                          .builtIn()
                          .build();
    addShared(i);
    return i;
  }();
  return info;
}

void TweenRotation::apply(float t) { object().setLocalEulerAngles(mix(from, to, t)); }

void TweenRotation::describe(Props& out) const { describeAs("tweenRot", object().get<TweenRotation>() == this, out); }

const ComponentInfo& TweenAlpha::typeInfo() {
  static const ComponentInfo info = [] {
    ComponentInfo i = Declare<TweenAlpha>("TweenAlpha")
                          .field("from", &TweenAlpha::from)
                          .field("to", &TweenAlpha::to)
                          .builtIn()
                          .build();
    addShared(i);
    return i;
  }();
  return info;
}

void TweenAlpha::apply(float t) {
  if (Image* img = object().get<Image>()) img->setAlpha(mix(from, to, t));
}

void TweenAlpha::describe(Props& out) const { describeAs("tweenAlpha", object().get<TweenAlpha>() == this, out); }

void installTweens(World& world) {
  world.registerKind(TweenPosition::typeInfo());
  world.registerKind(TweenScale::typeInfo());
  world.registerKind(TweenRotation::typeInfo());
  world.registerKind(TweenAlpha::typeInfo());
  TweenSystem::of(world);
}

}  // namespace eng
