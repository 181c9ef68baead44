#include "game/screens/letters_animation.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/common/tween_helpers.h"

namespace game {

namespace {
constexpr float kHopHeight = 12;
constexpr float kHopTime = 0.05f;
}  // namespace

const eng::ComponentInfo& LettersAnimation::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<LettersAnimation>("LettersAnimation")
                                             .field("letters", &LettersAnimation::letters)
                                             .call("playAnimationStart", &LettersAnimation::playAnimationStart)
                                             .routine("playAnimation", &LettersAnimation::playAnimation)
                                             .build();
  return info;
}

void LettersAnimation::start() { invokeRepeating("playAnimationStart", 1, 2.2f); }

void LettersAnimation::playAnimationStart() { startRoutine("playAnimation"); }

void LettersAnimation::hop(eng::Object& letter, eng::Vec3 to) {
  tween = addTween<eng::TweenPosition>(letter);
  if (!tween) return;
  tween->from = letter.localPosition();
  tween->to = to;
  tween->duration = kHopTime;
  tween->setEnabled(true);
}

// Removes `tween` once its time is up. The wait and the tween take the same time, but the wait is over
// in the frame before the tween writes its last step, so the letter is put on the end of its move here:
// otherwise it would stop short of the top and never get back down to rest.
void LettersAnimation::land(const eng::Ref& letter) {
  eng::Object* o = letter.get();
  if (!o || !tween) {
    tween = nullptr;
    return;
  }
  if (o->holds(tween)) {
    o->setLocalPosition(tween->to);
    world().destroy(*tween);
  }
  tween = nullptr;
}

eng::Routine LettersAnimation::playAnimation() {
  co_await eng::seconds(0.1f);
  if (!row_ || *row_ != letters) row_ = std::make_shared<const std::vector<eng::Ref>>(letters);
  const auto row = row_;  // the field may be changed meanwhile
  for (const eng::Ref& r : *row) {
    if (eng::Object* o = r.get()) {
      const eng::Vec3 at = o->localPosition();
      hop(*o, {at.x, at.y + kHopHeight, at.z});
    }
    co_await eng::seconds(kHopTime);
    land(r);
    co_await eng::seconds(0.01f);
    if (eng::Object* o = r.get()) {
      const eng::Vec3 at = o->localPosition();
      hop(*o, {at.x, 0, at.z});
    }
    co_await eng::seconds(kHopTime);
    land(r);
  }
}

}  // namespace game
