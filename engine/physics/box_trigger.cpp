#include "engine/physics/box_trigger.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/contacts.h"

namespace eng {

const ComponentInfo& BoxTrigger::typeInfo() {
  static const ComponentInfo info = [] {
    ComponentInfo i = Declare<BoxTrigger>("BoxTrigger")
                          .field("size", &BoxTrigger::size)
                          .field("offset", &BoxTrigger::offset)
                          .field("body", &BoxTrigger::body)
                          .builtIn("trigger")
                          .build();
    // "on" is the component's own enabled flag.
    i.fields["on"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      bool on = c.enabled();
      field::set(on, j, ctx);
      c.setEnabled(on);
    };
    return i;
  }();
  return info;
}

BoxTrigger::Box BoxTrigger::worldBox() const {
  const Object& o = object();
  const Vec3 s = o.lossyScale();
  const float rad = o.worldRotationZ() * kDegToRad;
  const float c = rad == 0 ? 1.f : std::cos(rad), sn = rad == 0 ? rad : std::sin(rad);  // as rotate() does
  Box b;
  b.centre = o.localToWorld({offset.x, offset.y, 0}).xy();
  b.axisX = {c, sn};
  b.axisY = {-sn, c};
  b.halfX = std::fabs(size.x * s.x) * 0.5f;
  b.halfY = std::fabs(size.y * s.y) * 0.5f;
  return b;
}

namespace {
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Half the length of the box's shadow on a unit direction.
float reach(const BoxTrigger::Box& b, Vec2 dir) {
  return b.halfX * std::fabs(dot(b.axisX, dir)) + b.halfY * std::fabs(dot(b.axisY, dir));
}
}  // namespace

bool BoxTrigger::overlap(const Box& a, const Box& b) {
  const Vec2 d = b.centre - a.centre;
  // Touching is apart. Written so that a box whose place or size is not a number (an object moved to
  // infinity, or under a parent scaled to 0) is apart from everything rather than touching everything.
  for (Vec2 axis : {a.axisX, a.axisY, b.axisX, b.axisY})
    if (!(std::fabs(dot(d, axis)) < reach(a, axis) + reach(b, axis))) return false;
  return true;
}

void BoxTrigger::onEnable() {
  if (auto* s = world().system<ContactSystem>()) s->add(*this);
}

void BoxTrigger::onDisable() {
  if (auto* s = world().system<ContactSystem>()) s->remove(*this);
}

void BoxTrigger::describe(Props& out) const { out.emplace_back("trigger", enabled() ? "on" : "off"); }

}  // namespace eng
