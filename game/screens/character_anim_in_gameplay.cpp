#include "game/screens/character_anim_in_gameplay.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/state/static_variables.h"

namespace game {

const eng::ComponentInfo& CharacterAnimInGameplay::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<CharacterAnimInGameplay>("CharacterAnimInGameplay")
          .field("character", &CharacterAnimInGameplay::character)
          .handler("StartHeadAnim", &CharacterAnimInGameplay::StartHeadAnim)
          .handler("StopHeadAnim", &CharacterAnimInGameplay::StopHeadAnim)
          .method("BabySmileAnimStart", eng::kCall | eng::kMessage | eng::kHandler,
                  &CharacterAnimInGameplay::BabySmileAnimStart)
          .routine("BabySmileAnimationRun", &CharacterAnimInGameplay::BabySmileAnimationRun)
          .build();
  return info;
}

eng::Object* CharacterAnimInGameplay::chosen() const {
  const int i = StaticVariables::CharacterSelect - 1;
  if (i < 0 || i >= static_cast<int>(character.size())) return nullptr;
  return character[static_cast<std::size_t>(i)].get();
}

void CharacterAnimInGameplay::start() {
  if (eng::Object* p = chosen()) p->setActive(true);
  BabySmileAnimStart();
}

bool CharacterAnimInGameplay::headSwinging() const { return world().scheduler().running(myFacecoroutine); }

void CharacterAnimInGameplay::BabySmileAnimStart() {
  if (StaticVariables::ToolAttach) return;
  // One cycle at a time: a second loop would not be reachable through myFacecoroutine, and nothing
  // could stop it.
  if (headSwinging()) return;
  eng::Object* p = chosen();
  if (!p) return;
  myFacecoroutine = startRoutine("BabySmileAnimationRun", p);
}

void CharacterAnimInGameplay::StartHeadAnim() { BabySmileAnimStart(); }

void CharacterAnimInGameplay::StopHeadAnim() { stopRoutine(myFacecoroutine); }

eng::Routine CharacterAnimInGameplay::BabySmileAnimationRun(eng::Ref gobject) {
  co_await eng::seconds(1);
  eng::Object* g = gobject.get();
  eng::Object* face = g ? g->child(0) : nullptr;
  if (!face) co_return;
  eng::Ref faceRef(face);
  auto* tilt = &face->add<eng::TweenRotation>();
  tilt->from = {0, 0, 2};
  tilt->to = {0, 0, 8.84f};
  tilt->duration = 0.7f;
  tilt->setEnabled(true);
  // Whether the tween is still on the face (someone else may have removed it meanwhile).
  auto onFace = [&] {
    eng::Object* f = faceRef.get();
    return f && f->holds(tilt);
  };
  co_await eng::seconds(2.5f);
  if (onFace()) tilt->playReverse();  // sets the direction and enables it: the face tilts back to 2 degrees
  co_await eng::seconds(2.5f);
  if (onFace()) world().destroy(*tilt);
  // The next cycle takes over the handle, so that StopHeadAnim always reaches the one that runs.
  myFacecoroutine = startRoutine("BabySmileAnimationRun", gobject);
}

}  // namespace game
