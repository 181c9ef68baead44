#include "engine/tween/code_tween.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace eng {

namespace {

void startTween(Object& o, TweenSystem::Property p, Vec3 target, float time, const TweenOptions& opt, bool local,
                bool zOnly) {
  TweenSystem::CodeTween t;
  t.target = Ref(o);
  t.key = &o;
  t.property = p;
  t.to = target;
  t.local = local;
  t.zOnly = zOnly;
  t.ignoreTimeScale = opt.ignoreTimeScale;
  t.ease = opt.ease;
  t.duration = time > 0 ? time : 0;
  t.delayLeft = opt.delay > 0 ? opt.delay : 0;
  TweenSystem::of(o.world()).start(t);
}

}  // namespace

void moveTo(Object& o, Vec3 target, float time, const TweenOptions& options) {
  startTween(o, TweenSystem::Property::Position, target, time, options, options.local, false);
}

void scaleTo(Object& o, Vec3 target, float time, const TweenOptions& options) {
  startTween(o, TweenSystem::Property::Scale, target, time, options, true, false);
}

void rotateTo(Object& o, float zDegrees, float time, const TweenOptions& options) {
  startTween(o, TweenSystem::Property::Rotation, {0, 0, zDegrees}, time, options, options.local, true);
}

void rotateTo(Object& o, Vec3 eulerDegrees, float time, const TweenOptions& options) {
  startTween(o, TweenSystem::Property::Rotation, eulerDegrees, time, options, options.local, false);
}

bool hasCodeTween(const Object& o) {
  auto* s = o.world().system<TweenSystem>();
  return s && s->hasCodeTween(o);
}

void stopCodeTweens(Object& o) {
  if (auto* s = o.world().system<TweenSystem>()) s->stopCodeTweens(o);
}

}  // namespace eng
