#include "game/screens/character_anim_in_final_screen.h"

#include "engine/core/world.h"
#include "engine/physics/box_trigger.h"
#include "game/common/scene_helpers.h"
#include "game/state/static_variables.h"

namespace game {

const eng::ComponentInfo& CharacterAnimInFinalScreen::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<CharacterAnimInFinalScreen>("CharacterAnimInFinalScreen")
          .field("Surgery1Character", &CharacterAnimInFinalScreen::Surgery1Character)
          .call("eyeCloseAnimation1", &CharacterAnimInFinalScreen::eyeCloseAnimation1)
          .call("eyeCloseAnimation2", &CharacterAnimInFinalScreen::eyeCloseAnimation2)
          .routine("EyesAnim1", &CharacterAnimInFinalScreen::EyesAnim1)
          .routine("EyesAnim2", &CharacterAnimInFinalScreen::EyesAnim2)
          .needs({"Wound1", "Wound2", "legColl", "HandCollider"})
          .build();
  return info;
}

eng::Object* CharacterAnimInFinalScreen::chosen() const {
  const int i = StaticVariables::of(world()).CharacterSelect - 1;
  if (i < 0 || i >= static_cast<int>(Surgery1Character.size())) return nullptr;
  return Surgery1Character[static_cast<std::size_t>(i)].get();
}

void CharacterAnimInFinalScreen::start() {
  const int ailment = StaticVariables::of(world()).SurgeryNumber;
  if (ailment != 1 && ailment != 2) return;
  if (eng::Object* p = chosen()) p->setActive(true);
  invokeRepeating(ailment == 1 ? "eyeCloseAnimation1" : "eyeCloseAnimation2", 2, 3);
  eng::World& w = world();
  if (auto* area = w.need(ailment == 1 ? "legColl" : "HandCollider", this).get<eng::BoxTrigger>())
    area->setEnabled(true);
  imageOn(w, ailment == 1 ? "Wound1" : "Wound2", this);
}

void CharacterAnimInFinalScreen::eyeCloseAnimation1() { startRoutine("EyesAnim1"); }
void CharacterAnimInFinalScreen::eyeCloseAnimation2() { startRoutine("EyesAnim2"); }

eng::Routine CharacterAnimInFinalScreen::EyesAnim1() { return blink(); }
eng::Routine CharacterAnimInFinalScreen::EyesAnim2() { return blink(); }

eng::Routine CharacterAnimInFinalScreen::blink() {
  co_await eng::seconds(0.5f);
  eng::Object* p = chosen();
  eng::Object* eyes = p ? p->child(0) : nullptr;
  if (!eyes) co_return;
  eng::Ref eyesRef(eyes);
  imageOn(*eyes);
  co_await eng::seconds(0.3f);
  if (eng::Object* e = eyesRef.get()) imageOff(*e);
}

}  // namespace game
