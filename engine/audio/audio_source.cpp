#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace eng {

namespace {
constexpr std::size_t kPlayedKept = 256;
}

const ComponentInfo& AudioSource::typeInfo() {
  static const ComponentInfo info = Declare<AudioSource>("AudioSource")
                                        .field("clip", &AudioSource::clip_)
                                        .field("volume", &AudioSource::volume_)
                                        .field("loop", &AudioSource::loop_)
                                        .field("playOnAwake", &AudioSource::playOnAwake_)
                                        .builtIn("audio")
                                        .build();
  return info;
}

AudioSystem* AudioSource::audio() {
  if (!system_) system_ = world().system<AudioSystem>();
  if (!system_ && !reportedNoSystem_) {
    reportedNoSystem_ = true;
    log().error("audio source on '" + object().path() + "': no audio system is installed; it stays silent");
  }
  return system_;
}

bool AudioSource::current() const { return system_ && generation_ == system_->mixerGeneration(); }

bool AudioSource::alive(const Voice& v) const { return v.id != 0 && current() && system_->mixer().alive(v.id); }

bool AudioSource::canPlay() {
  if (destroyed() || !isActiveAndEnabled() || !audio()) return false;
  if (!current()) {
    forgetVoices();
    generation_ = system_->mixerGeneration();
  }
  return true;
}

void AudioSource::setClip(std::string_view name) {
  if (name == clip_) return;
  if (alive(main_)) system_->mixer().stop(main_.id);
  main_ = {};
  clip_ = name;
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  if (!current()) return;
  Mixer& m = system_->mixer();
  if (alive(main_)) m.setVolume(main_.id, volume_);
  for (auto& s : shots_)
    if (alive(s)) m.setVolume(s.id, std::clamp(volume_ * s.scale, 0.f, 1.f));
}

void AudioSource::play() {
  if (clip_.empty() || !canPlay()) return;
  Mixer& m = system_->mixer();
  const AudioClip& c = system_->clip(clip_);
  if (alive(main_) && main_.paused) {
    unPause();
  } else {
    if (alive(main_)) m.stop(main_.id);
    main_ = {m.start(c, std::clamp(volume_, 0.f, 1.f), loop_), 1, false};
  }
  record(c, false);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
  if (clipName.empty() || !canPlay()) return;
  Mixer& m = system_->mixer();
  const AudioClip& c = system_->clip(clipName);
  std::erase_if(shots_, [&](const Voice& v) { return !alive(v); });
  const float scale = std::max(volumeScale, 0.f);
  const VoiceId id = m.start(c, std::clamp(volume_ * scale, 0.f, 1.f), false);
  if (shots_.capacity() == 0) shots_.reserve(4);
  if (id != 0 && m.alive(id)) shots_.push_back({id, scale, false});
  record(c, true);
}

void AudioSource::pause() {
  if (!current()) return;
  Mixer& m = system_->mixer();
  auto hold = [&](Voice& v) {
    if (alive(v) && !v.paused) {
      m.pause(v.id);
      v.paused = true;
    }
  };
  hold(main_);
  for (auto& s : shots_) hold(s);
}

void AudioSource::unPause() {
  if (!current()) return;
  Mixer& m = system_->mixer();
  auto go = [&](Voice& v) {
    if (alive(v) && v.paused) {
      m.resume(v.id);
      v.paused = false;
    }
  };
  go(main_);
  for (auto& s : shots_) go(s);
}

void AudioSource::stop() {
  if (current()) {
    Mixer& m = system_->mixer();
    if (main_.id) m.stop(main_.id);
    for (auto& s : shots_) m.stop(s.id);
  }
  forgetVoices();
}

void AudioSource::forgetVoices() {
  main_ = {};
  shots_.clear();
}

bool AudioSource::isPlaying() const {
  if (alive(main_) && !main_.paused) return true;
  return std::any_of(shots_.begin(), shots_.end(), [&](const Voice& v) { return !v.paused && alive(v); });
}

bool AudioSource::isPaused() const {
  if (isPlaying()) return false;
  if (alive(main_) && main_.paused) return true;
  return std::any_of(shots_.begin(), shots_.end(), [&](const Voice& v) { return v.paused && alive(v); });
}

void AudioSource::record(const AudioClip& c, bool oneShot) {
  if (played_.size() >= kPlayedKept)
    played_.erase(played_.begin(), played_.begin() + static_cast<long>(kPlayedKept / 2));
  if (played_.capacity() == 0) played_.reserve(16);
  const Clock& clock = world().clock();
  played_.push_back({&c, oneShot, clock.frame, clock.realTime});
}

std::vector<std::string> AudioSource::takePlayed() {
  std::vector<std::string> out;
  out.reserve(played_.size());
  for (auto& p : played_) out.push_back(p.clip->name);
  played_.clear();
  return out;
}

void AudioSource::onEnable() {
  if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::describe(Props& out) const {
  out.emplace_back("audio", isPlaying() ? "playing" : isPaused() ? "paused" : "stopped");
  out.emplace_back("clip", clip_);
}

}  // namespace eng
