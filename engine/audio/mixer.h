#pragma once
#include <cstdint>

namespace eng {

struct AudioClip;

// A playing sound, as the mixer knows it. 0 is never a voice.
using VoiceId = std::uint32_t;

// Where sounds go. Audio sources start voices and pause, resume, stop them and set their volume; the
// mixer decides when a voice has played out. The silent mixer counts clip lengths in real time; a front
// end with a sound device maps each voice to a channel playing the clip's file.
class Mixer {
 public:
  virtual ~Mixer() = default;

  // Starts `clip` from its beginning at `volume` (0..1). A looping voice never ends by itself.
  // 0 when the voice cannot be started; the source then counts it as over.
  virtual VoiceId start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void pause(VoiceId v) = 0;
  virtual void resume(VoiceId v) = 0;
  // Ends the voice now. Unknown or ended voices are ignored by every call.
  virtual void stop(VoiceId v) = 0;
  virtual void setVolume(VoiceId v, float volume) = 0;
  // True from start until the voice has played out or was stopped; a paused voice is alive.
  virtual bool alive(VoiceId v) const = 0;

  // Once per frame, after the game's work of the frame, with the frame's real (unscaled) seconds.
  virtual void update(float realDt) = 0;
  // The app went to the background (true) or came back (false): every voice holds meanwhile.
  virtual void suspend(bool /*on*/) {}
};

}  // namespace eng
