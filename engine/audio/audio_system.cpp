#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/particles.h"
#include "engine/audio/silent_mixer.h"

namespace eng {

AudioSystem::AudioSystem(World& world)
    : world_(world), library_(world.log()), mixer_(std::make_unique<SilentMixer>(world.clock())) {}

AudioSystem::~AudioSystem() = default;

AudioLibrary& AudioSystem::library() {
  if (!library_.loaded()) {
    if (world_.assetsDir().empty())
      library_.loadNothing();
    else
      library_.load(world_.assetsDir() / "sounds" / "clips.json");
  }
  return library_;
}

void AudioSystem::run(Phase) {
  const bool away = world_.inBackground();
  if (away != suspended_) {
    suspended_ = away;
    mixer_->suspend(away);
  }
  mixer_->update(world_.clock().unscaledDeltaTime);
}

void AudioSystem::setMixer(std::unique_ptr<Mixer> m) {
  ++generation_;
  mixer_ = m ? std::move(m) : std::make_unique<SilentMixer>(world_.clock());
  suspended_ = false;
}

void installAudio(World& world) {
  world.registerKind(AudioSource::typeInfo());
  world.registerKind(Particles::typeInfo());
  if (!world.system<AudioSystem>()) world.own(Phase::Late, std::make_unique<AudioSystem>(world));
}

}  // namespace eng
