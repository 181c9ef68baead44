#pragma once
#include <vector>

#include "engine/core/component.h"

namespace game {

// The patient on the final treatment screen: shows the wound of the chosen ailment, enables the matching
// trigger area and lets the patient blink every 3 s.
class CharacterAnimInFinalScreen : public eng::Component {
  DG_COMPONENT(CharacterAnimInFinalScreen)
 public:
  // The patient objects of the screen, in patient order; the first child of each has the closed eyes.
  std::vector<eng::Ref> Surgery1Character;

  void start() override;
  void eyeCloseAnimation1();
  void eyeCloseAnimation2();
  eng::Routine EyesAnim1();
  eng::Routine EyesAnim2();

 private:
  eng::Object* chosen() const;
  eng::Routine blink();
};

}  // namespace game
