#include "engine/physics/contacts.h"

#include "engine/core/guard.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Room for a busy screen's areas, so that the first contacts of a run do not grow the lists.
ContactSystem::ContactSystem() {
  areas_.reserve(64);
  live_.reserve(64);
  contacts_.reserve(32);
  enters_.reserve(16);
}

void ContactSystem::add(BoxTrigger& t) {
  if (std::find(areas_.begin(), areas_.end(), &t) == areas_.end()) areas_.push_back(&t);
}

void ContactSystem::remove(BoxTrigger& t) {
  std::erase(areas_, &t);
  forget(&t);
}

void ContactSystem::forget(const BoxTrigger* t) {
  std::erase_if(contacts_, [t](const Contact& c) { return c.a == t || c.b == t; });
}

void ContactSystem::objectDestroyed(Object& o) {
  // Areas leave through onDisable; this only makes sure nothing of a finished object stays behind.
  std::erase_if(areas_, [&o](BoxTrigger* t) { return &t->object() == &o; });
  std::erase_if(contacts_, [&o](const Contact& c) { return &c.a->object() == &o || &c.b->object() == &o; });
}

void ContactSystem::componentDestroyed(Component& c) {
  std::erase_if(areas_, [&c](BoxTrigger* t) { return t == &c; });
  std::erase_if(contacts_, [&c](const Contact& k) { return k.a == &c || k.b == &c; });
}

bool ContactSystem::inPlay(const BoxTrigger& t) {
  return !t.destroyed() && !t.object().destroyed() && t.isActiveAndEnabled();
}

void ContactSystem::report(Object& to, Object& other) {
  // By index: a handler may add components to the object.
  for (std::size_t i = 0; i < to.components().size(); ++i) {
    if (to.destroyed() || other.destroyed()) return;
    Component& c = *to.components()[i];
    if (!c.destroyed()) guarded(c.log(), "onTriggerEnter", [&] { c.onTriggerEnter(other); });
  }
}

void ContactSystem::run(Phase phase) {
  if (phase != Phase::Contacts) return;
  ++tick_;

  live_.clear();
  for (BoxTrigger* t : areas_) {
    if (!inPlay(*t)) continue;
    const BoxTrigger::Box b = t->worldBox();
    const Vec2 reach{b.halfX * std::fabs(b.axisX.x) + b.halfY * std::fabs(b.axisY.x),
                     b.halfX * std::fabs(b.axisX.y) + b.halfY * std::fabs(b.axisY.y)};
    live_.push_back({t, b, reach});
  }
  // Boxes whose upright rectangles lie clearly apart cannot touch: most pairs are settled so, and only
  // the others take the full test (the margin keeps a pair that the full test would find touching).
  const auto clearlyApart = [](const Live& p, const Live& q) {
    const Vec2 d = q.box.centre - p.box.centre;
    constexpr float kSlack = 1.001f, kMargin = 0.05f;
    return std::fabs(d.x) > (p.reach.x + q.reach.x) * kSlack + kMargin ||
           std::fabs(d.y) > (p.reach.y + q.reach.y) * kSlack + kMargin;
  };

  // Bodies against every other area; a pair of bodies is tested once, from the earlier one.
  enters_.clear();
  for (std::size_t i = 0; i < live_.size(); ++i) {
    BoxTrigger* a = live_[i].trigger;
    if (!a->body) continue;
    for (std::size_t j = 0; j < live_.size(); ++j) {
      BoxTrigger* b = live_[j].trigger;
      if (j == i || (b->body && j < i) || &a->object() == &b->object()) continue;
      if (clearlyApart(live_[i], live_[j]) || !BoxTrigger::overlap(live_[i].box, live_[j].box)) continue;
      auto it = std::find_if(contacts_.begin(), contacts_.end(), [a, b](const Contact& c) {
        return (c.a == a && c.b == b) || (c.a == b && c.b == a);
      });
      if (it != contacts_.end()) {
        it->seen = tick_;
      } else {
        contacts_.push_back({a, b, tick_});
        enters_.push_back({a, b});
      }
    }
  }
  // Pairs that did not overlap this frame have parted.
  std::erase_if(contacts_, [this](const Contact& c) { return c.seen != tick_; });

  for (std::size_t k = 0; k < enters_.size(); ++k) {
    const Enter e = enters_[k];
    if (!inPlay(*e.body) || !inPlay(*e.other)) continue;  // gone by an earlier report of this frame
    Object& bodyObject = e.body->object();
    Object& otherObject = e.other->object();
    report(bodyObject, otherObject);
    report(otherObject, bodyObject);
  }
}

void installPhysics(World& world) {
  world.registerKind(BoxTrigger::typeInfo());
  if (!world.system<ContactSystem>()) world.own(Phase::Contacts, std::make_unique<ContactSystem>());
}

}  // namespace eng
