#pragma once
#include <string_view>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace game {

// Steps on the tween components of scene objects. T is one of eng::TweenPosition, eng::TweenScale,
// eng::TweenRotation, eng::TweenAlpha; "the position tween" of an object is the first of its kind.
// Named objects are looked up with World::need; an object without such a tween is left alone.

// Enables (plays from where it stands) the object's first tween of kind T; returns it, or nullptr.
template <class T>
T* enableTween(eng::Object& o) {
  T* t = o.get<T>();
  if (t) t->setEnabled(true);
  return t;
}
template <class T>
T* enableTween(eng::World& w, std::string_view name, const eng::Component* asker = nullptr) {
  return enableTween<T>(w.need(name, asker));
}

// Disables (stops where it stands) the object's first tween of kind T.
template <class T>
void disableTween(eng::Object& o) {
  if (T* t = o.get<T>()) t->setEnabled(false);
}
template <class T>
void disableTween(eng::World& w, std::string_view name, const eng::Component* asker = nullptr) {
  disableTween<T>(w.need(name, asker));
}

// Destroys the object's first tween of kind T; it stops at once.
template <class T>
void destroyTween(eng::Object& o) {
  if (T* t = o.get<T>()) o.world().destroy(*t);
}
template <class T>
void destroyTween(eng::World& w, std::string_view name, const eng::Component* asker = nullptr) {
  destroyTween<T>(w.need(name, asker));
}

// Adds a new tween of kind T with the tween defaults (1 s, no delay, linear, once, forward, real time).
// Nothing is added to the inert stand-in of a missing object; the caller then gets nullptr.
template <class T>
T* addTween(eng::Object& o) {
  if (o.world().isStandIn(o)) return nullptr;
  return &o.add<T>();
}

}  // namespace game
