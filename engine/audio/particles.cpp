#include "engine/audio/particles.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

const ComponentInfo& Particles::typeInfo() {
  static const ComponentInfo info = Declare<Particles>("Particles")
                                        .field("lifetime", &Particles::lifetime_)
                                        .field("count", &Particles::count_)
                                        .field("playOnAwake", &Particles::playOnAwake_)
                                        .builtIn("particles")
                                        .build();
  return info;
}

double Particles::age(const Burst& b) const { return world().clock().gameTime - b.startTime; }

float Particles::progress(const Burst& b) const {
  if (lifetime_ <= 0) return 1;
  return static_cast<float>(std::clamp(age(b) / static_cast<double>(lifetime_), 0.0, 1.0));
}

bool Particles::over(const Burst& b) const { return age(b) + kTimeEpsilon >= static_cast<double>(lifetime_); }

bool Particles::alive() const {
  return std::any_of(bursts_.begin(), bursts_.end(), [&](const Burst& b) { return !over(b); });
}

void Particles::prune() {
  std::erase_if(bursts_, [&](const Burst& b) { return over(b); });
}

void Particles::play() {
  if (destroyed() || !isActiveAndEnabled()) return;
  prune();
  if (bursts_.capacity() == 0) bursts_.reserve(4);
  lastPosition_ = object().position();
  ++playCount_;
  bursts_.push_back({world().clock().gameTime, lastPosition_, std::max(count_, 0)});
}

void Particles::onEnable() {
  if (playOnAwake_) play();
}

void Particles::describe(Props& out) const {
  out.emplace_back("particles", std::to_string(playCount_));
  out.emplace_back("alive", describeFlag(alive()));
}

}  // namespace eng
