#pragma once
#include <vector>

#include "engine/core/component.h"

namespace game {

// The patient on a treatment screen: a slow head swing that loops, one cycle at a time, and that the
// check-up reactions stop while a measuring tool is applied and start again afterwards.
class CharacterAnimInGameplay : public eng::Component {
  DG_COMPONENT(CharacterAnimInGameplay)
 public:
  // The patient objects of the screen, in patient order; the first child of each is the face.
  std::vector<eng::Ref> character;
  // The head-swing cycle that runs now (an ended handle when the swing is stopped).
  eng::RoutineHandle myFacecoroutine;

  void start() override;
  // Starts the swing unless a tool is attached (or the swing already runs).
  void BabySmileAnimStart();
  void StartHeadAnim();
  // Stops the swing at once, wherever it is; the caller puts the face straight.
  void StopHeadAnim();
  // One swing cycle on the face of `gobject`; it starts the next one at its end.
  eng::Routine BabySmileAnimationRun(eng::Ref gobject);

  bool headSwinging() const;

 private:
  eng::Object* chosen() const;
};

}  // namespace game
