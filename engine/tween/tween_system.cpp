#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/tween/tween.h"

namespace eng {

TweenSystem& TweenSystem::of(World& w) {
  if (auto* s = w.system<TweenSystem>()) return *s;
  return w.own(Phase::Tweens, std::make_unique<TweenSystem>(w));
}

void TweenSystem::add(TweenBase& t) {
  if (std::find(tweens_.begin(), tweens_.end(), &t) == tweens_.end()) tweens_.push_back(&t);
}

void TweenSystem::remove(TweenBase& t) {
  auto it = std::find(tweens_.begin(), tweens_.end(), &t);
  if (it == tweens_.end()) return;
  if (stepping_) {
    *it = nullptr;  // compacted after the pass
    holes_ = true;
  } else {
    tweens_.erase(it);
  }
}

void TweenSystem::componentDestroyed(Component& c) {
  for (auto& t : tweens_)
    if (t && static_cast<Component*>(t) == &c) remove(*t);
}

void TweenSystem::objectDestroyed(Object& o) {
  // Tween components leave through onDisable; code tweens of the object end here.
  std::erase_if(code_, [&o](const CodeTween& t) { return t.key == &o; });
}

std::size_t TweenSystem::playingComponents() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](TweenBase* t) {
    return t && !t->destroyed();
  }));
}

bool TweenSystem::moving() const {
  if (!code_.empty()) return true;
  for (const TweenBase* t : tweens_)
    if (t && !t->destroyed() && !t->object().destroyed() && t->isActiveAndEnabled()) return true;
  return false;
}

void TweenSystem::run(Phase phase) {
  if (phase != Phase::Tweens) return;

  // Tween components, by index: finishing callbacks may add tweens or stop them.
  stepping_ = true;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    TweenBase* t = tweens_[i];
    if (!t) continue;
    if (t->destroyed() || t->object().destroyed()) {
      tweens_[i] = nullptr;
      holes_ = true;
      continue;
    }
    if (!t->isActiveAndEnabled()) continue;  // switched off without its onDisable (scene building)
    t->step();
  }
  stepping_ = false;
  if (holes_) {
    std::erase(tweens_, nullptr);
    holes_ = false;
  }

  // Code tweens: stepping them runs no game code, so the list holds still.
  const Clock& clock = world_.clock();
  for (CodeTween& t : code_)
    if (!stepCode(t, clock)) t.key = nullptr;
  std::erase_if(code_, [](const CodeTween& t) { return t.key == nullptr; });
}

// ---- code tweens ----

void TweenSystem::start(const CodeTween& t) {
  for (CodeTween& c : code_) {
    if (c.key == t.key && c.property == t.property) {
      c = t;
      return;
    }
  }
  code_.push_back(t);
}

bool TweenSystem::hasCodeTween(const Object& o) const {
  return std::any_of(code_.begin(), code_.end(), [&o](const CodeTween& t) { return t.key == &o && t.target; });
}

void TweenSystem::stopCodeTweens(const Object& o) {
  std::erase_if(code_, [&o](const CodeTween& t) { return t.key == &o; });
}

Vec3 TweenSystem::read(const Object& o, const CodeTween& t) {
  switch (t.property) {
    case Property::Position: return t.local ? o.localPosition() : o.position();
    case Property::Scale: return o.localScale();
    case Property::Rotation: {
      Vec3 e = o.localEulerAngles();
      e.z = normalizeAngle(t.local ? e.z : o.worldRotationZ());
      return e;
    }
  }
  return {};
}

void TweenSystem::write(Object& o, const CodeTween& t, Vec3 v) {
  switch (t.property) {
    case Property::Position:
      if (t.local)
        o.setLocalPosition(v);
      else
        o.setPosition(v);
      return;
    case Property::Scale: o.setLocalScale(v); return;
    case Property::Rotation: {
      Vec3 e = o.localEulerAngles();
      if (!t.zOnly) {
        e.x = v.x;
        e.y = v.y;
      }
      if (t.local) e.z = normalizeAngle(v.z);
      o.setLocalEulerAngles(e);
      if (!t.local) o.setWorldRotationZ(v.z);  // the local z that gives this world angle, in [0, 360)
      return;
    }
  }
}

bool TweenSystem::stepCode(CodeTween& t, const Clock& clock) {
  Object* o = t.target.get();
  if (!o) return false;  // the object has gone: end without a word
  double run = t.ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
  if (!t.started) {
    t.started = true;  // the first step starts the delay; time counts from here
    run = 0;
  }
  if (!t.moving) {
    t.delayLeft -= run;
    if (t.delayLeft > kTimeEpsilon) return true;
    run = t.delayLeft < 0 ? -t.delayLeft : 0.0;  // the part of this step after the delay
    t.delayLeft = 0;
    t.moving = true;
    t.from = read(*o, t);
  }
  t.elapsed += run;
  if (!(t.duration > 0) || t.elapsed >= t.duration - kTimeEpsilon) {
    write(*o, t, t.to);  // exactly on the target
    return false;
  }
  const float k = ease(t.ease, static_cast<float>(t.elapsed / t.duration));
  write(*o, t, lerp(t.from, t.to, k));
  return true;
}

}  // namespace eng
