#pragma once
#include <vector>

#include "engine/core/component.h"

namespace eng {

// A particle effect on a scene object (scene data: "particles": {"lifetime": 1, "count": 12,
// "playOnAwake": false}). play() starts a burst of `count` particles at the object's world position,
// which lives `lifetime` seconds of game time (a burst stands still while the game is paused). A front
// end draws the live bursts; headless runs read the play count and the last position.
// Playing an inactive or disabled effect does nothing; disabling it clears its bursts, and enabling it
// plays a burst when playOnAwake is set.
class Particles : public Component {
  DG_COMPONENT(Particles)
 public:
  struct Burst {
    double startTime;  // game time
    Vec3 position;     // world
    int count;
  };

  float lifetime() const { return lifetime_; }
  void setLifetime(float s) { lifetime_ = s < 0 ? 0 : s; }
  int count() const { return count_; }
  void setCount(int n) { count_ = n < 0 ? 0 : n; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  void play();
  void clear() { bursts_.clear(); }

  // Bursts started and not yet over (a burst whose life has run out goes at the next update or play).
  const std::vector<Burst>& bursts() const { return bursts_; }
  bool alive() const;
  // Seconds of game time a burst has lived, and that fraction of its lifetime (0..1), for drawing.
  double age(const Burst& b) const;
  float progress(const Burst& b) const;
  int playCount() const { return playCount_; }
  Vec3 lastPosition() const { return lastPosition_; }

  void onEnable() override;
  void onDisable() override { bursts_.clear(); }
  void update() override { prune(); }
  double changesIn() const override { return bursts_.empty() ? kNeverChanges : 0; }
  void describe(Props& out) const override;

 private:
  void prune();
  bool over(const Burst& b) const;

  float lifetime_ = 1;
  int count_ = 10;
  bool playOnAwake_ = false;
  std::vector<Burst> bursts_;
  int playCount_ = 0;
  Vec3 lastPosition_{};
};

}  // namespace eng
