#include "engine/audio/silent_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_library.h"

namespace eng {

SilentMixer::SilentMixer(const Clock& clock) : clock_(clock) { voices_.reserve(32); }

VoiceId SilentMixer::start(const AudioClip& clip, float volume, bool loop) {
  const VoiceId id = next_++;
  if (next_ == 0) next_ = 1;
  // A clip without length is over as soon as it starts, unless it loops.
  if (clip.length <= 0 && !loop) return id;
  Voice v;
  v.id = id;
  v.clip = &clip;
  v.volume = std::clamp(volume, 0.f, 1.f);
  v.loop = loop;
  v.startFrame = clock_.frame;
  voices_.push_back(v);
  return id;
}

SilentMixer::Voice* SilentMixer::find(VoiceId v) {
  for (auto& x : voices_)
    if (x.id == v) return &x;
  return nullptr;
}

const SilentMixer::Voice* SilentMixer::voice(VoiceId v) const {
  for (auto& x : voices_)
    if (x.id == v) return &x;
  return nullptr;
}

void SilentMixer::pause(VoiceId v) {
  if (Voice* x = find(v)) x->paused = true;
}

void SilentMixer::resume(VoiceId v) {
  if (Voice* x = find(v)) x->paused = false;
}

void SilentMixer::stop(VoiceId v) {
  std::erase_if(voices_, [v](const Voice& x) { return x.id == v; });
}

void SilentMixer::setVolume(VoiceId v, float volume) {
  if (Voice* x = find(v)) x->volume = std::clamp(volume, 0.f, 1.f);
}

void SilentMixer::update(float realDt) {
  if (suspended_ || realDt <= 0) return;
  for (auto& v : voices_) {
    if (v.paused || v.startFrame == clock_.frame) continue;
    v.played += static_cast<double>(realDt);
    if (v.loop && v.clip->length > 0) v.played = std::fmod(v.played, static_cast<double>(v.clip->length));
  }
  std::erase_if(voices_, [](const Voice& v) {
    return !v.loop && v.played + kTimeEpsilon >= static_cast<double>(v.clip->length);
  });
}

std::vector<std::string> SilentMixer::sounding() const {
  std::vector<std::string> out;
  for (auto& v : voices_)
    if (!v.paused) out.push_back(v.clip->name);
  return out;
}

}  // namespace eng
