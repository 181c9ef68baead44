#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace eng {

struct AudioClip;
class AudioSystem;

// A sound player on a scene object (scene data: "audio": {"clip": "button", "volume": 0.8, "loop": false,
// "playOnAwake": false}). It plays its own clip, and any number of one-shots on top of it.
//
// - play(): starts the clip from its beginning; while the clip plays it starts it again; while the source
//   is paused it resumes where it was (the clip and the one-shots), like unPause().
// - playOneShot(name, scale): plays another clip once at volume × scale; one-shots overlap each other and
//   leave the clip alone.
// - pause() holds the clip and every one-shot; unPause() lets them go on. stop() ends them all.
// - isPlaying(): the clip or a one-shot is sounding (a paused source is not playing).
// A source that is inactive or disabled plays nothing; disabling or destroying it stops its sounds, and
// enabling it plays the clip when playOnAwake is set. Sounds run in real time: time scale 0 holds none.
// Changing the clip stops the playing one; a volume change reaches the sounds already playing, a loop
// change takes effect at the next play().
class AudioSource : public Component {
  DG_COMPONENT(AudioSource)
 public:
  // One play() or playOneShot() call, for tests and the headless runner.
  struct Played {
    const AudioClip* clip;
    bool oneShot;
    std::uint64_t frame;
    double realTime;
  };

  const std::string& clip() const { return clip_; }
  void setClip(std::string_view name);
  float volume() const { return volume_; }
  void setVolume(float v);  // kept within 0..1
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  void play();
  void pause();
  void unPause();
  void stop();
  void playOneShot(std::string_view clipName, float volumeScale = 1);
  bool isPlaying() const;
  bool isPaused() const;  // something is held by pause() and nothing sounds

  // What this source played, oldest first (the last 256 calls).
  const std::vector<Played>& played() const { return played_; }
  // The clip names played since the last call, oldest first; clears the record.
  std::vector<std::string> takePlayed();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void describe(Props& out) const override;

 private:
  friend class AudioSystem;
  struct Voice {
    VoiceId id = 0;
    float scale = 1;
    bool paused = false;
  };
  AudioSystem* audio();
  bool alive(const Voice& v) const;
  bool canPlay();
  bool current() const;  // the voices belong to the mixer in place
  void record(const AudioClip& c, bool oneShot);
  void forgetVoices();

  std::string clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;

  Voice main_;
  std::vector<Voice> shots_;
  std::vector<Played> played_;
  AudioSystem* system_ = nullptr;
  std::uint32_t generation_ = 0;  // of the mixer the voices were started on
  bool reportedNoSystem_ = false;
};

}  // namespace eng
