#pragma once

namespace eng {
class World;
}

namespace game {

// Registers the sound, tool-handling and patient-animation kinds: SoundEffectPlay, DontDestroySound,
// TouchTools, CharacterVisible, CharacterAnimInGameplay, CharacterAnimInFinalScreen, LettersAnimation.
void registerSoundToolsAnimations(eng::World& world);
// Clears their class-wide state: the record of played effects.
void resetSoundToolsAnimationsState();

}  // namespace game
