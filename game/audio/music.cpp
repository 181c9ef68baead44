#include "game/audio/music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "engine/ui/image.h"
#include "game/audio/sound_effect_play.h"

namespace game {

namespace {

eng::AudioSource* music(eng::World& w, const eng::Component* asker) {
  return w.need("BackgroundMusic", asker).get<eng::AudioSource>();
}

void musicOn(eng::AudioSource* src) {
  // play() restarts a track that is playing, so only a stopped or paused one is started (a paused one
  // resumes where it was).
  if (src && !src->isPlaying()) src->play();
}

void musicOff(eng::AudioSource* src) {
  if (src) src->pause();
}

void showSprite(eng::Object& o, const char* sprite) {
  if (auto* img = o.get<eng::Image>()) img->setSprite(sprite);
}

}  // namespace

int storedInt(const eng::World& w, std::string_view key, int def) {
  return w.hasSettings() ? w.settings().getInt(key, def) : def;
}

void storeInt(eng::World& w, std::string_view key, int value) {
  if (w.hasSettings()) w.settings().setInt(key, value);
}

void applyMusicState(eng::World& w, bool withButton, const eng::Component* asker) {
  const int stored = storedInt(w, "Music", 0);
  if (stored == 0) {
    musicOn(music(w, asker));
    if (withButton) showSprite(w.need("SoundButton", asker), kSoundOnSprite);
  } else if (stored == 1) {
    musicOff(music(w, asker));
    if (withButton) showSprite(w.need("SoundButton", asker), kSoundOffSprite);
  }
}

void musicButton(eng::Object& image, SoundEffectPlay* effects, const eng::Component* asker) {
  eng::World& w = image.world();
  if (effects) effects->audioClipSound(Sfx::Button, 0);
  if (storedInt(w, "Music", 0) != 0) {
    musicOn(music(w, asker));
    showSprite(image, kSoundOnSprite);
    storeInt(w, "Music", 0);
  } else {
    musicOff(music(w, asker));
    showSprite(image, kSoundOffSprite);
    storeInt(w, "Music", 1);
  }
}

void toggleSound(eng::World& w) { storeInt(w, "Sound", storedInt(w, "Sound", 0) == 0 ? 1 : 0); }

}  // namespace game
