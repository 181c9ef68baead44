#pragma once
#include <string>

#include "engine/core/component.h"

namespace eng {
class AudioSource;
}

namespace game {

class SoundEffectPlay;

// The component of a treatment screen that gets the touch events of all its tools: begin-drag chooses
// the object that follows the finger, drag moves it, end-drag puts an unused tool back in its tray place
// and restores the hints. A tool tagged "NotMove" is ignored by all three, except the knife at the cut
// line, whose drags cut. It also works the dropper of the bone stage and the music button of the
// settings panel.
class TouchTools : public eng::Component {
  DG_COMPONENT(TouchTools)
 public:
  // The object that follows the finger; written only by begin-drag and kept after the drag ends.
  eng::Ref imageToMove;
  // Pointer position (screen pixels) at the previous knife-cut or plunger drag event.
  eng::Vec2 lastTouchPosition{};
  // The effect player of "SoundEffects" and its audio source, looked up when the screen starts.
  SoundEffectPlay* MSState = nullptr;
  eng::AudioSource* MSource = nullptr;
  // Drops released on this screen, 0 to 3.
  int dropperCount = 0;
  // The stage hidden after the third drop (set in the scene).
  eng::Ref ThirdScreen;
  // Screen controls: the object carrying the scene's Exit component, the countdown, the settings panel
  // state and the last "BackTo" event name sent.
  eng::Ref exit;
  float clockTime = 60;
  bool settingClick = true;
  std::string myString;

  void start() override;

  void BeginDrag(eng::Object& image);
  void Drag(eng::Object& image);
  void EndDrag(eng::Object& image);
  // Half a second after the cut is finished the second scissors become usable.
  eng::Routine MoveBack(eng::Ref gObject);

  // A tap on the dropper in hand releases one drop (three in all); the drop's fall ends in
  // dropperAnimFinished.
  void dropperPointerDown(eng::Object& image);
  void dropperAnimFinished();

  // The settings panel's music toggle.
  void musicButton(eng::Object& image);

  // The effect player, or nullptr once "SoundEffects" (or its player) is gone.
  SoundEffectPlay* effects();

 private:
  void cutStep(eng::Object& knife, eng::Vec2 p);
  eng::Ref effectsObject_;
};

}  // namespace game
