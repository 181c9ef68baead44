#pragma once
#include "engine/core/component.h"

namespace game {

// The pause popup of a treatment screen: it freezes the game, and offers resume and the way home to the
// patient selection.
class Pause : public eng::Component {
  DG_COMPONENT(Pause)
 public:
  // The popup's container (inactive in the scene data) and its panel (scale 0 in the scene data).
  eng::Ref pausePopupParent;
  eng::Ref popup;
  // Build index of the patient selection scene.
  int selectionSceneIndex = 2;

  void PauseClicked();
  void ResumeClick();
  void Home();
  // As for the exit popup: a scene that goes while the pause popup is open takes its freeze with it, and
  // the exit popup of the next scene no longer counts it as open underneath.
  void onDestroy() override;

  // Grows the panel; the game freezes 0.2 s after the press.
  eng::Routine PausePopupEnableDelay();
  // Half a second after resume the popup goes and the resume is reported.
  eng::Routine PausePopUpCloseDelay();

 private:
  eng::RoutineHandle closing_;
  bool holding_ = false;  // this popup froze the game and is still open
  bool open_ = false;     // opened and not yet resumed or left
};

}  // namespace game
