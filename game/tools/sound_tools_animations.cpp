#include "game/tools/sound_tools_animations.h"

#include "engine/core/world.h"
#include "game/audio/dont_destroy_sound.h"
#include "game/audio/sound_effect_play.h"
#include "game/screens/character_anim_in_final_screen.h"
#include "game/screens/character_anim_in_gameplay.h"
#include "game/screens/character_visible.h"
#include "game/screens/letters_animation.h"
#include "game/tools/guide.h"
#include "game/tools/touch_tools.h"

namespace game {

void registerSoundToolsAnimations(eng::World& world) {
  world.registerKind(SoundEffectPlay::typeInfo());
  world.registerKind(DontDestroySound::typeInfo());
  world.registerKind(TouchTools::typeInfo());
  world.registerKind(CharacterVisible::typeInfo());
  world.registerKind(CharacterAnimInGameplay::typeInfo());
  world.registerKind(CharacterAnimInFinalScreen::typeInfo());
  world.registerKind(LettersAnimation::typeInfo());
  world.registerKind(Guide::typeInfo());
}

void resetSoundToolsAnimationsState() {
  (void)SoundEffectPlay::takePlayed();
  SoundEffectPlay::dropCarriedOver();
}

}  // namespace game
