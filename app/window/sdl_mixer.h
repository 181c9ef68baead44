#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/audio/mixer.h"
#include "engine/audio/silent_mixer.h"

namespace app {

// The window's sound: each voice plays a generated tone instead of a recording. The pitch comes from the
// clip's name, so every effect keeps its own; a short clip is one decaying note of the clip's length, a
// long one (the music) a little tune of short notes that repeats while the clip loops.
//
// When a voice has played out is decided exactly as the silent mixer decides it (clip lengths counted
// in the frames' real time), so the game sees the same answers with or without a sound device; the
// sound device only reads the voices to make the tones.
class SdlMixer : public eng::Mixer {
 public:
  // Opens the default sound device (SDL's audio part must be initialised); nullptr when there is none.
  static std::unique_ptr<SdlMixer> open(const eng::Clock& clock);
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  eng::VoiceId start(const eng::AudioClip& clip, float volume, bool loop) override;
  void pause(eng::VoiceId v) override;
  void resume(eng::VoiceId v) override;
  void stop(eng::VoiceId v) override;
  void setVolume(eng::VoiceId v, float volume) override;
  bool alive(eng::VoiceId v) const override;
  void update(float realDt) override;
  void suspend(bool on) override;

  int sampleRate() const { return rate_; }

 private:
  explicit SdlMixer(const eng::Clock& clock) : timing_(clock) { tones_.reserve(64); }
  static void fill(void* self, Uint8* stream, int len);
  void mix(float* out, int frames);

  // The device thread's state of one voice.
  struct Tone {
    eng::VoiceId id = 0;
    std::uint64_t sample = 0;  // samples played
    float pitch = 440;         // Hz, of the first note
    std::uint32_t hash = 0;
    bool seen = false;
  };

  eng::SilentMixer timing_;  // guarded by the device lock
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 48000;
  std::vector<Tone> tones_;  // the device thread's only
};

}  // namespace app
