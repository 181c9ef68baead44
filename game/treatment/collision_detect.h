#pragma once
#include <vector>
#include <string_view>

#include "engine/core/component.h"
#include "game/audio/sound_effect.h"
#include "game/common/scene_helpers.h"
#include "engine/core/ref.h"

namespace eng {
class World;
}

namespace game {

class SoundEffectPlay;
class CharacterAnimInGameplay;

// The reaction of one target area of the check-up screen ("TemperatueColl", "HandColl", "LegColl",
// "collider1") and of the dressing screen's clip and bandage targets ("legColl", "HandCollider"). When a
// dragged tool's trigger area enters the target's, onTriggerEnter matches the pair (tool name, own name)
// and runs that step once: it locks and places the tool, asks for a sound, starts the readings (the
// thermometer bar, the blood-pressure count), moves the hint hand, and at the end of the step shows the
// tick and the stars and unlocks the next tool. Pairs that are not a step are ignored.
//
// The thermometer bar's settling moves re-use its scale tween after it has finished: each move is
// rewound to its start before it is enabled, otherwise the finished tween would play nothing.
//
// SyrupAnimComplete, removeTween, stopHandAnimation and the routines HandPressCharacterAnim and
// SthethAnimation are for scene events; no reaction starts them.
class collisionDetect : public eng::Component {
  DG_COMPONENT(collisionDetect)
 public:
  // The effect player of "SoundEffects", found when the scene starts; use it through effects().
  SoundEffectPlay* MSState = nullptr;
  // Set in the scene: the celebration shown when the clip is placed.
  eng::Ref particlesEmit;
  // Set in the scene, which is so the one source of these places ([x, y] or [x, y, z] in the parent's
  // units; none: left where it is). On a check-up target: where the thermometer, the cuff, the lamp and
  // the injection are laid on it, and where the hint hand then points (pointHandAt). On a dressing
  // screen's limb target: where the clip is laid on the bandage, where the stars play when the bandage is
  // laid, and where the tool hint then points at the clip (hintAt, and the ends of its bob).
  std::vector<float> thermometerAt, cuffAt, lampAt, injectionAt, pointHandAt;
  std::vector<float> clipAt, starsAt, hintAt, hintFrom, hintTo;
  // The blood-pressure number counted up on screen.
  int BpValue = 1;

  void start() override;
  void onTriggerEnter(eng::Object& other) override;

  // Thermometer: the bar's reading, then the thermometer goes back.
  eng::Routine scaleTemperatureBar();
  void thermometerGo();
  // Blood pressure: the cuff blinks and the number counts to 78.
  void BpAnimation();
  void bpTextAnimation();
  // Dressing: half a second after a tool is placed; the treatment is completed 2 s after the clip.
  eng::Routine StopMove(eng::Ref gobject);
  void AddCall();

  // For scene events.
  void SyrupAnimComplete();
  void removeTween();
  void stopHandAnimation();
  eng::Routine HandPressCharacterAnim(eng::Ref gobject);
  eng::Routine SthethAnimation();

  // The effect player, or nullptr once "SoundEffects" (or its player) is gone.
  SoundEffectPlay* effects();

 private:
  void thermometerContact(eng::Object& card);
  void bpContact(eng::Object& cuff);
  void lightContact(eng::Object& lamp);
  void cottonContact();
  void injectionContact(eng::Object& injection);
  void clipOnLeg(eng::Object& clip);
  void bandageOnLeg(eng::Object& bandage);
  void clipOnHand(eng::Object& clip);
  void bandageOnHand(eng::Object& bandage);

  void playEffect(Sfx effect, float delay);
  // The hint hand: image off, position tween off, its path from `from` to `to`, tween on.
  void pointHandPath(eng::Vec3 from, eng::Vec3 to);
  // The patient's face on the dressing screen: "_smile", "_sad" or "_normal".
  void faceSprite(std::string_view suffix);
  NumberedPath facePath(std::string_view suffix) const;
  CharacterAnimInGameplay* headAnimation() const;

  eng::Ref soundEffects_;
};

// Registers collisionDetect with the world.
void registerCheckup(eng::World& world);

}  // namespace game
