#include "game/screens/character_visible.h"

#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_effect_play.h"
#include "game/common/scene_helpers.h"
#include "game/common/tween_helpers.h"
#include "game/state/static_variables.h"

namespace game {

namespace {
eng::Object* patientOf(const std::vector<eng::Ref>& patients, int patient) {
  const int i = patient - 1;
  if (i < 0 || i >= static_cast<int>(patients.size())) return nullptr;
  return patients[static_cast<std::size_t>(i)].get();
}
}  // namespace

const eng::ComponentInfo& CharacterVisible::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<CharacterVisible>("CharacterVisible")
                                             .field("character", &CharacterVisible::character)
                                             .field("BabyWeight", &CharacterVisible::BabyWeight)
                                             .field("weight", &CharacterVisible::weight)
                                             .handler("weightButton", &CharacterVisible::weightButton)
                                             .call("WeightShow", &CharacterVisible::WeightShow)
                                             .call("BabyAnimRun1", &CharacterVisible::BabyAnimRun1)
                                             .routine("BabyAnimation1", &CharacterVisible::BabyAnimation1)
                                             .needs({"SoundEffects", "weightMachineTop", "WeightText",
                                                     "NextWeightScreen"})
                                             .build();
  return info;
}

eng::Object* CharacterVisible::chosen() const {
  return patientOf(character, StaticVariables::of(world()).CharacterSelect);
}

void CharacterVisible::start() {
  if (eng::Object* p = chosen()) p->setActive(true);
  invokeRepeating("BabyAnimRun1", 1, 2.2f);
  eng::Object& sfx = world().need("SoundEffects", this);
  effectsObject_ = eng::Ref(sfx);
  MSState = sfx.get<SoundEffectPlay>();
}

void CharacterVisible::BabyAnimRun1() {
  if (eng::Object* p = chosen()) startRoutine("BabyAnimation1", p);
}

// The chosen patient's idle animation: "3- Weight Machine Screen/<patient>/<frame>".
NumberedPath CharacterVisible::framePath(int frame) const {
  char folder[48];
  std::snprintf(folder, sizeof folder, "3- Weight Machine Screen/%d/", StaticVariables::of(world()).CharacterSelect);
  return NumberedPath(folder, frame);
}

eng::Routine CharacterVisible::BabyAnimation1(eng::Ref gobject) {
  for (int frame = 1; frame <= 11; ++frame) {
    co_await eng::seconds(frame == 2 ? 0.2f : 0.1f);
    eng::Object* o = gobject.get();
    if (!o) co_return;
    if (auto* img = o->get<eng::Image>()) img->setSprite(framePath(frame));
  }
}

void CharacterVisible::weightButton(eng::Object& image) {
  eng::Object* sfxObject = effectsObject_.get();
  MSState = sfxObject ? sfxObject->get<SoundEffectPlay>() : nullptr;
  if (MSState) MSState->audioClipSound(Sfx::Button, 0);
  if (auto* b = image.get<eng::Button>()) b->setInteractable(false);
  eng::World& w = world();
  enableTween<eng::TweenPosition>(w, "weightMachineTop", this);
  if (eng::Object* p = chosen()) enableTween<eng::TweenPosition>(*p);
  if (auto* t = w.need("WeightText", this).get<eng::Text>()) t->setEnabled(true);
  invokeRepeating("WeightShow", 0.2f, 0.1f);
}

void CharacterVisible::WeightShow() {
  eng::World& w = world();
  weight += 1;
  if (auto* t = w.need("WeightText", this).get<eng::Text>()) t->setText(std::to_string(static_cast<long long>(weight)));
  const int i = StaticVariables::of(world()).CharacterSelect - 1;
  // A weight the count can't land on exactly (not a whole number, below 1, or no entry for the
  // patient) stops the count at the first number that reaches it, or at once.
  const bool hasEntry = i >= 0 && i < static_cast<int>(BabyWeight.size());
  if (!hasEntry || weight >= BabyWeight[static_cast<std::size_t>(i)]) {
    cancelInvoke("WeightShow");
    eng::Object& next = w.need("NextWeightScreen", this);
    imageOn(next);
    enableTween<eng::TweenPosition>(next);
    enableTween<eng::TweenRotation>(next);
  }
}

}  // namespace game
