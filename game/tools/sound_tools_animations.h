#pragma once

namespace eng {
class World;
}

namespace game {

// Registers the sound, tool-handling and patient-animation kinds: SoundEffectPlay, DontDestroySound,
// TouchTools, CharacterVisible, CharacterAnimInGameplay, CharacterAnimInFinalScreen, LettersAnimation.
void registerSoundToolsAnimations(eng::World& world);

}  // namespace game
