#pragma once
#include <vector>

#include "engine/core/component.h"
#include "game/common/scene_helpers.h"

namespace game {

class SoundEffectPlay;

// The weight screen: the chosen patient's idle frame animation, the weighing with its counting display,
// and the button that leads on once the count reaches the patient's weight.
class CharacterVisible : public eng::Component {
  DG_COMPONENT(CharacterVisible)
 public:
  // The patient objects of the screen, in patient order; each has an image.
  std::vector<eng::Ref> character;
  // The weight shown for each patient (the fourth entry belongs to no selectable patient).
  std::vector<float> BabyWeight{20, 19, 15, 17};
  SoundEffectPlay* MSState = nullptr;
  // The number shown while weighing.
  float weight = 0;

  void start() override;
  void weightButton(eng::Object& image);
  void WeightShow();
  void BabyAnimRun1();
  eng::Routine BabyAnimation1(eng::Ref gobject);

 private:
  eng::Object* chosen() const;
  static NumberedPath framePath(int frame);
  eng::Ref effectsObject_;
};

}  // namespace game
