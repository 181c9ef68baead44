#pragma once

namespace game {

// The game's sound effects, by the number a caller passes to SoundEffectPlay::audioClipSound. Each plays
// the clip slot of the same name on "SoundEffects" (the slot names are the scene's keys); 3 has no sound.
enum class Sfx : int {
  Button = 0,           // "buttonSound": every button of the screens, the x-ray done button
  Thermometer = 1,      // "thermometer": the thermometer laid in the mouth
  HeartBeat = 2,        // "heartBeat": the blood-pressure cuff laid on the arm
  XRay = 4,             // "xRaySound": the x-ray scan starts
  Injection = 5,        // "injection": the syringe laid on the limb
  InjectionInsert = 6,  // "injectionInsert": the plunger pushed
  Light = 7,            // "LightSound": the lamp laid on the limb
  CottonRub = 8,        // "cottonRub": the cotton rubbed on the graze
  Stitch = 9,           // "stitch": the scissors, the camera and each stitch of the needle
  Snap = 10,            // "snapSound": the clamp on a bone, a bandage laid
  Dropper = 11,         // "dropper": a drop from the dropper
  Bandage = 12,         // "bandage": the clip on the hand's bandage
};

// The number of an effect, as audioClipSound takes it (and the clip table and the records keep it).
constexpr int effectNumber(Sfx s) { return static_cast<int>(s); }

}  // namespace game
