#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/clock.h"

namespace eng {

// The mixer of tests and headless runs: nothing sounds, but every voice plays for its clip's length in
// real time, so the game's "is it still playing" questions get the answers they would get on a device.
// Time scale 0 does not hold sounds; pausing a voice or the app going to the background does.
// A voice counts from the frame after the one that started it (a clip started during frame N and lasting
// 0.5 s at 60 frames a second has played out at the end of frame N + 30).
class SilentMixer : public Mixer {
 public:
  struct Voice {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    double played = 0;  // seconds into the clip
    std::uint64_t startFrame = 0;
  };

  explicit SilentMixer(const Clock& clock);

  VoiceId start(const AudioClip& clip, float volume, bool loop) override;
  void pause(VoiceId v) override;
  void resume(VoiceId v) override;
  void stop(VoiceId v) override;
  void setVolume(VoiceId v, float volume) override;
  bool alive(VoiceId v) const override { return voice(v) != nullptr; }
  void update(float realDt) override;
  void suspend(bool on) override { suspended_ = on; }

  // The live voices, oldest first (for tests and the headless runner).
  const std::vector<Voice>& voices() const { return voices_; }
  const Voice* voice(VoiceId v) const;
  // Names of the clips sounding now (alive and not paused), oldest first.
  std::vector<std::string> sounding() const;

 private:
  Voice* find(VoiceId v);

  const Clock& clock_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  bool suspended_ = false;
};

}  // namespace eng
