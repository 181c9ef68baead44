#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/mixer.h"
#include "engine/audio/silent_mixer.h"

namespace eng {
class Log;
}

namespace app {

// The window's sound: each voice plays its clip's file (<sounds>/<name>.ogg, else .wav) on a channel of
// the sound device, looping when the game asks. A clip without a file plays silently (one log line).
//
// When a voice has played out is decided exactly as the silent mixer decides it (clip lengths counted in
// the frames' real time), so the game sees the same answers with or without a sound device; a voice the
// game considers over is cut off on its channel.
class SdlMixer : public eng::Mixer {
 public:
  static constexpr std::size_t kMaxSoundBytes = 16u << 20;  // a sound file read (the music is ~1 MB)
  // Opens the default sound device (SDL's audio part must be initialised); nullptr with the reason in
  // `why` when there is none.
  static std::unique_ptr<SdlMixer> open(const eng::Clock& clock, std::filesystem::path soundsDir, eng::Log& log,
                                        std::string& why);
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  eng::VoiceId start(const eng::AudioClip& clip, float volume, bool loop) override;
  void pause(eng::VoiceId v) override;
  void resume(eng::VoiceId v) override;
  void stop(eng::VoiceId v) override;
  void setVolume(eng::VoiceId v, float volume) override;
  bool alive(eng::VoiceId v) const override { return timing_.alive(v); }
  void update(float realDt) override;
  void suspend(bool on) override;

 private:
  SdlMixer(const eng::Clock& clock, std::filesystem::path soundsDir, eng::Log& log)
      : timing_(clock), soundsDir_(std::move(soundsDir)), log_(log) {}
  Mix_Chunk* chunk(const eng::AudioClip& clip);
  // The channel a live voice plays on, or -1.
  int channel(eng::VoiceId v) const;
  void drop(eng::VoiceId v);

  struct Playing {
    eng::VoiceId id = 0;
    int channel = -1;
  };

  eng::SilentMixer timing_;
  std::filesystem::path soundsDir_;
  eng::Log& log_;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // nullptr: no file
  std::vector<Playing> playing_;
  bool suspended_ = false;
};

}  // namespace app
