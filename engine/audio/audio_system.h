#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/audio_library.h"
#include "engine/audio/mixer.h"
#include "engine/core/world.h"

namespace eng {

// The world's sound: the clip library (read from <assets>/sounds/clips.json when the first scene is
// built or a clip is first asked for) and the mixer that audio sources play on. Each frame (Phase::Late) it moves the mixer on by the
// frame's real time and holds every voice while the app is in the background.
class AudioSystem : public System {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  void run(Phase phase) override;
  // The clip table is read when the first scene is built, not at the first sound in play.
  void sceneBuilt() override { library(); }

  Mixer& mixer() const { return *mixer_; }
  // Puts another mixer in place (a front end with a sound device); nullptr puts back a silent one.
  // The old mixer goes with what played on it, and every source reads as stopped.
  void setMixer(std::unique_ptr<Mixer> m);
  // Counts mixer changes, so that sources can tell voices of an old mixer from the current one's.
  std::uint32_t mixerGeneration() const { return generation_; }

  AudioLibrary& library();
  const AudioClip& clip(std::string_view name) { return library().clip(name); }

 private:
  World& world_;
  AudioLibrary library_;
  std::unique_ptr<Mixer> mixer_;
  std::uint32_t generation_ = 1;
  bool suspended_ = false;
};

// Registers AudioSource ("audio") and Particles ("particles") and installs the audio system with a
// silent mixer.
void installAudio(World& world);

}  // namespace eng
