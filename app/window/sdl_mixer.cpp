#include "app/window/sdl_mixer.h"

#include "engine/io/input_file.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_library.h"
#include "engine/core/log.h"

namespace app {

namespace {

constexpr int kChannels = 24;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::open(const eng::Clock& clock, std::filesystem::path soundsDir, eng::Log& log,
                                         std::string& why) {
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
    why = Mix_GetError();
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixer>(new SdlMixer(clock, std::move(soundsDir), log));
}

SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
}

Mix_Chunk* SdlMixer::chunk(const eng::AudioClip& clip) {
  if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  const bool safe = !clip.name.empty() && clip.name.find("..") == std::string::npos && clip.name.front() != '/';
  for (const char* ext : {".ogg", ".wav"}) {
    const std::filesystem::path file = soundsDir_ / (clip.name + ext);
    std::error_code ec;
    if (!safe || !std::filesystem::is_regular_file(file, ec)) continue;
    // Through the reader of every outside file: no pipe or device can stall the game here.
    std::string bytes;
    const eng::InputRead r = eng::readInputFile(file, kMaxSoundBytes, bytes);
    SDL_RWops* rw = r.ok() ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c)
      log_.error("sound '" + eng::excerpt(clip.name) + "': cannot read " + eng::excerpt(file.string(), 200) + " (" +
                 (r.ok() ? std::string(Mix_GetError()) : r.why) + ")");
    break;
  }
  if (!c) log_.debug("sound '" + clip.name + "' has no file under " + soundsDir_.string() + "; it plays silently");
  chunks_.emplace(clip.name, c);
  return c;
}

int SdlMixer::channel(eng::VoiceId v) const {
  for (const auto& p : playing_)
    if (p.id == v) return p.channel;
  return -1;
}

void SdlMixer::drop(eng::VoiceId v) {
  std::erase_if(playing_, [v](const Playing& p) { return p.id == v; });
}

eng::VoiceId SdlMixer::start(const eng::AudioClip& clip, float volume, bool loop) {
  const eng::VoiceId id = timing_.start(clip, volume, loop);
  if (!id) return id;
  if (Mix_Chunk* c = chunk(clip)) {
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch >= 0) {
      // A channel that played out by itself is free for the next sound: whoever had it has it no more.
      std::erase_if(playing_, [ch](const Playing& p) { return p.channel == ch; });
      Mix_Volume(ch, mixVolume(volume));
      if (suspended_) Mix_Pause(ch);
      playing_.push_back({id, ch});
    }
  }
  return id;
}

void SdlMixer::pause(eng::VoiceId v) {
  timing_.pause(v);
  if (const int ch = channel(v); ch >= 0) Mix_Pause(ch);
}

void SdlMixer::resume(eng::VoiceId v) {
  timing_.resume(v);
  if (const int ch = channel(v); ch >= 0 && !suspended_) Mix_Resume(ch);
}

void SdlMixer::stop(eng::VoiceId v) {
  timing_.stop(v);
  if (const int ch = channel(v); ch >= 0) Mix_HaltChannel(ch);
  drop(v);
}

void SdlMixer::setVolume(eng::VoiceId v, float volume) {
  timing_.setVolume(v, volume);
  if (const int ch = channel(v); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlMixer::update(float realDt) {
  timing_.update(realDt);
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (timing_.alive(it->id)) {
      ++it;
      continue;
    }
    Mix_HaltChannel(it->channel);
    it = playing_.erase(it);
  }
}

void SdlMixer::suspend(bool on) {
  timing_.suspend(on);
  suspended_ = on;
  if (on) {
    Mix_Pause(-1);
    return;
  }
  for (const auto& p : playing_) {
    const eng::SilentMixer::Voice* v = timing_.voice(p.id);
    if (v && !v->paused) Mix_Resume(p.channel);
  }
}

}  // namespace app
