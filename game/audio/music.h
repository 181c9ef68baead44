#pragma once
#include <string_view>

namespace eng {
class World;
class Object;
class Component;
}  // namespace eng

namespace game {

class SoundEffectPlay;

// The player's stored audio switches (settings-store integers): "Music" 0 plays the background music,
// 1 pauses it; "Sound" 0 lets the effects sound, any other value silences them. Both default to 0.
inline constexpr const char* kSoundOnSprite = "Pelu_UI/2- Selection Screen/sound_on_button";
inline constexpr const char* kSoundOffSprite = "Pelu_UI/2- Selection Screen/sound_off_button";

// A stored integer, or `def` when the key is absent or the world has no settings store.
int storedInt(const eng::World& w, std::string_view key, int def);
// Stores an integer (nothing happens without a settings store).
void storeInt(eng::World& w, std::string_view key, int value);

// Applies the stored "Music" when a screen starts: 0 plays "BackgroundMusic" (a paused track resumes,
// a playing one goes on), 1 pauses it; with `withButton` the image of "SoundButton" shows the matching
// sprite. Any other stored value changes nothing.
void applyMusicState(eng::World& w, bool withButton, const eng::Component* asker = nullptr);

// The music toggle of the settings panels: the button sound, Sfx::Button (through `effects`, when there is
// one), then music on (play, the sound-on sprite on `image`, "Music" := 0) when the stored value isn't 0,
// else music off (pause, the sound-off sprite, "Music" := 1).
void musicButton(eng::Object& image, SoundEffectPlay* effects, const eng::Component* asker = nullptr);

// The sound-effects switch: "Sound" := 1 when it reads 0, else 0. No effect, no image change.
void toggleSound(eng::World& w);

}  // namespace game
