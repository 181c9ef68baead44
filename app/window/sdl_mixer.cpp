#include "app/window/sdl_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/window/window_math.h"
#include "engine/audio/audio_library.h"

namespace app {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMasterGain = 0.3f;
constexpr double kMusicAfter = 3.0;  // clips at least this long play as a tune
constexpr double kNote = 0.25;       // seconds per note of a tune
constexpr int kScale[8] = {0, 2, 4, 7, 9, 12, 14, 16};  // pentatonic steps over two octaves

double semitones(double base, int steps) { return base * std::pow(2.0, steps / 12.0); }

// Ramps at both ends so that notes start and stop without a click.
double edges(double t, double length) {
  return std::clamp(t / 0.004, 0.0, 1.0) * std::clamp((length - t) / 0.01, 0.0, 1.0);
}

// Every call from the game holds the device lock, so the device thread never sees a voice half changed.
struct Locked {
  explicit Locked(SDL_AudioDeviceID d) : dev(d) { SDL_LockAudioDevice(dev); }
  ~Locked() { SDL_UnlockAudioDevice(dev); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  SDL_AudioDeviceID dev;
};

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::open(const eng::Clock& clock) {
  std::unique_ptr<SdlMixer> m(new SdlMixer(clock));
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlMixer::fill;
  want.userdata = m.get();
  m->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (m->device_ == 0) return nullptr;
  m->rate_ = have.freq;
  SDL_PauseAudioDevice(m->device_, 0);
  return m;
}

SdlMixer::~SdlMixer() {
  if (device_) SDL_CloseAudioDevice(device_);
}

eng::VoiceId SdlMixer::start(const eng::AudioClip& clip, float volume, bool loop) {
  Locked l(device_);
  return timing_.start(clip, volume, loop);
}
void SdlMixer::pause(eng::VoiceId v) {
  Locked l(device_);
  timing_.pause(v);
}
void SdlMixer::resume(eng::VoiceId v) {
  Locked l(device_);
  timing_.resume(v);
}
void SdlMixer::stop(eng::VoiceId v) {
  Locked l(device_);
  timing_.stop(v);
}
void SdlMixer::setVolume(eng::VoiceId v, float volume) {
  Locked l(device_);
  timing_.setVolume(v, volume);
}
bool SdlMixer::alive(eng::VoiceId v) const {
  Locked l(device_);
  return timing_.alive(v);
}
void SdlMixer::update(float realDt) {
  Locked l(device_);
  timing_.update(realDt);
}
void SdlMixer::suspend(bool on) {
  {
    Locked l(device_);
    timing_.suspend(on);
  }
  SDL_PauseAudioDevice(device_, on ? 1 : 0);
}

void SdlMixer::fill(void* self, Uint8* stream, int len) {
  static_cast<SdlMixer*>(self)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

void SdlMixer::mix(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames));
  for (auto& t : tones_) t.seen = false;
  const double rate = rate_;
  for (const auto& v : timing_.voices()) {
    auto it = std::find_if(tones_.begin(), tones_.end(), [&](const Tone& t) { return t.id == v.id; });
    if (it == tones_.end()) {
      Tone t;
      t.id = v.id;
      t.hash = stableHash(v.clip->name);
      t.pitch = static_cast<float>(semitones(262.0, kScale[t.hash % 8]));
      tones_.push_back(t);
      it = tones_.end() - 1;
    }
    Tone& tone = *it;
    tone.seen = true;
    if (v.paused) continue;
    const double length = v.clip->length;
    const bool tune = length >= kMusicAfter || (v.loop && length <= 0);
    const float gain = v.volume * kMasterGain * (tune ? 0.5f : 1.f);
    for (int i = 0; i < frames; ++i, ++tone.sample) {
      double t = static_cast<double>(tone.sample) / rate;
      if (v.loop && length > 0) t = std::fmod(t, length);
      else if (t >= length) break;
      double s;
      if (tune) {
        const auto n = static_cast<std::uint32_t>(t / kNote);
        const double tn = t - n * kNote;
        const int step = kScale[((tone.hash >> ((n % 8) * 4)) & 0xF) % 8];
        const double f = semitones(196.0, step);
        s = std::sin(kTwoPi * f * tn) * std::exp(-10 * tn) * edges(tn, kNote);
      } else {
        const double decay = std::min(length, 0.8);
        const double ph = kTwoPi * tone.pitch * t;
        s = (std::sin(ph) + 0.3 * std::sin(2 * ph)) * std::exp(-4 * t / decay) * edges(t, length);
      }
      out[i] += gain * static_cast<float>(s);
    }
  }
  std::erase_if(tones_, [](const Tone& t) { return !t.seen; });
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace app
