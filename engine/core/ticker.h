#pragma once
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"

namespace eng {

// Runs bindings on a schedule that a scene sets, for the calls that no component makes by itself (a
// menu's blinking, arming a button once its entry tween is over, a countdown): first `first` seconds
// after the component starts, then every `every` seconds (0: once), at most `count` times (0: no limit).
// Counts game time unless `realTime`. Like delayed calls, the ticks end with the scene.
//
// Scene data (kind "Ticker"): "first", "every", "count", "realTime", "onTick" (bindings).
class Ticker : public Component {
  DG_COMPONENT(Ticker)
 public:
  float first = 0;
  float every = 0;
  int count = 0;
  bool realTime = false;
  std::vector<Binding> onTick;

  void start() override;
  void update() override;
  double changesIn() const override;
  int ticks() const { return ticks_; }
  void describe(Props& out) const override;

 private:
  bool started_ = false;
  double next_ = 0;
  int ticks_ = 0;
  double now() const;
};

}  // namespace eng
