#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/audio/sound_effect.h"
#include "game/state/session_state.h"

namespace game {

// The numbered sound effects, played on the audio source of its own object ("SoundEffects"). The numbers
// and what each plays are the enum Sfx (game/audio/sound_effect.h); 3 has no sound.
class SoundEffectPlay : public eng::Component {
  DG_COMPONENT(SoundEffectPlay)
 public:
  // The twelve clip slots, filled from the scene data (clip names with lengths in the clip table).
  std::string buttonSound, thermometer, heartBeat, xRaySound, injection, injectionInsert, LightSound, cottonRub,
      stitch, snapSound, dropper, bandage;

  // Asks for effect `no` to be played after `delay` seconds of game time (0: at the next frame).
  void audioClipSound(int no, float delay);
  void audioClipSound(Sfx effect, float delay) { audioClipSound(effectNumber(effect), delay); }
  // The delayed step that plays one requested effect: a timed routine of this component started by
  // audioClipSound under the name "audioplaysound", so each request keeps its own effect number and the
  // requests of a replaced "SoundEffects" object end with it.
  eng::Routine audioplaysound(int no, float delay);

  // A button that leaves the screen asks for its sound in the frame in which it asks for the next scene,
  // and that load replaces this object before the sound's next frame comes: such requests (delay 0, made
  // in the frame this object goes) are handed to the next screen's "SoundEffects", which plays them at
  // its first frame, so the sound of the button that leaves a screen is heard.
  void start() override;
  void onDestroy() override;

  // The slot name of an effect number, or nullptr when the number has none (3, below 0, above 12).
  static const char* slotName(int no);
  // The session's record: the effects carried over to the next "SoundEffects", and those played.
  static SessionState::Sounds& of(eng::World& w) { return SessionState::of(w).sounds; }
  // The slot names the session played since the last call, in order (headless runs print them).
  static std::vector<std::string> takePlayed(eng::World& w);

 private:
  std::vector<int> dueNextFrame_;  // effects asked for with no delay in the frame below
  std::uint64_t requestFrame_ = 0;
};

}  // namespace game
