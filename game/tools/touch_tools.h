#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class AudioSource;
}

namespace game {

class Exit;
class SoundEffectPlay;

// The component of a treatment screen that gets the touch events of all its tools: begin-drag chooses
// the object that follows the finger, drag moves it, end-drag puts an unused tool back in its tray place
// and restores the hints. A tool tagged "NotMove" is ignored by all three, except the knife at the cut
// line, whose drags cut. It also works the dropper of the bone stage and the screen's controls: the
// settings panel with its home and music buttons, restart, next, game complete and the countdown.
class TouchTools : public eng::Component {
  DG_COMPONENT(TouchTools)
 public:
  // The x-ray picture, by ailment number.
  static constexpr std::string_view kXray = "Pelu_UI/3- Gameplay_1/xray_";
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
  // Screen controls: the object carrying the scene's Exit component (found when the screen starts unless
  // the scene names it), the countdown, the settings panel state (true: closed) and the last "BackTo"
  // event name sent.
  eng::Ref exit;
  float clockTime = 60;
  bool settingClick = true;
  std::string myString;
  // Set in the scene, which is the one source of the places: where the tool hint goes, over the
  // scissors, once the cut is whole, and the two ends of its bob ([x, y] or [x, y, z] in its parent's
  // units; none: it stays).
  std::vector<float> cutHintAt, cutHintFrom, cutHintTo;
  // Set in the scene: where the x-ray's film lies on its screen for the leg ailment (the hand's is the
  // film's place in the scene).
  std::vector<float> xrayLegAt;

  // Takes the tray places of the screen's tools from its scene (TrayHomes), before anything moves them.
  void awake() override;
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

  // Instruments (touch_tools_instruments.cpp).
  // A drag of the injection's plunger: each upward event pushes it up one unit; at the top the
  // injection is given and the lamp is unlocked. Every event plays the insert sound when nothing plays.
  void injectionFillingDrag(eng::Object& image);
  // The x-ray: the button brings the tool in (once), the start button runs the 3 s scan with the laser
  // and the blinking image, the done button sends the tool away and unlocks the injection (once).
  void XrayPointerDown(eng::Object& image);
  void XrayStartButton(eng::Object& image);
  void XrayAnimation();
  void XrayAnimStop();
  void XrayDoneButton();
  void ToolMovingBack();

  // Screen controls (touch_tools_controls.cpp).
  // One countdown step: the frame time and a tenth of a second off, shown as mm:ss on "Timer".
  void LevelTimer();
  // The settings button (two entry points, one behaviour): slides the home and music buttons out or
  // back in; the button is locked until the panel has settled 0.6 s later.
  void settingBtnClick();
  void settingBtnClick2();
  void settigAnimFinish();
  void HomeButtonClick();      // to the patient selection, treatment state reset
  void RestartButtonClick();   // this screen again, treatment state reset
  void NextButtonClick(eng::Object& image);  // to the following treatment screen, state kept
  void NextButtonActive();
  // The click of a screen's own buttons (a scene binds it to a button that has no sound of its own).
  void buttonSound();
  void GameComplete();         // the treatment is done: to the patient selection, state reset

  // The scene's Exit, or nullptr when it has none (or it is gone).
  Exit* exitComponent() const;

  // The effect player, or nullptr once "SoundEffects" (or its player) is gone.
  SoundEffectPlay* effects();

 private:
  void cutStep(eng::Object& knife, eng::Vec2 p);
  void panelTween(std::string_view button, eng::Vec3 to, float delay, bool finishes);
  void lockBackKey();
  eng::Ref effectsObject_;
  // The audio source of "SoundEffects", or nullptr once it is gone.
  eng::AudioSource* effectsSource();
  // Instruments: the frame of the last insert-sound request, the press the plunger events last came
  // from, and whether the x-ray done button was pressed.
  std::optional<std::uint64_t> insertSoundAskedAt_;
  std::optional<eng::Vec2> plungerPress_;
  bool xrayDone_ = false;
  // Where each drop starts its fall: the place the scene gave "drop", taken when the screen wakes.
  std::optional<eng::Vec3> dropFrom_;
};

}  // namespace game
