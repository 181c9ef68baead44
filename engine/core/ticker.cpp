#include "engine/core/ticker.h"

#include "engine/core/world.h"

namespace eng {

const ComponentInfo& Ticker::typeInfo() {
  static const ComponentInfo info = Declare<Ticker>("Ticker")
                                        .field("first", &Ticker::first)
                                        .field("every", &Ticker::every)
                                        .field("count", &Ticker::count)
                                        .field("realTime", &Ticker::realTime)
                                        .field("onTick", &Ticker::onTick)
                                        .build();
  return info;
}

double Ticker::now() const {
  const Clock& c = world().clock();
  return realTime ? c.realTime : c.gameTime;
}

void Ticker::start() {
  started_ = true;
  next_ = now() + static_cast<double>(first);
}

double Ticker::changesIn() const {
  if (!started_ || (count > 0 && ticks_ >= count)) return kNeverChanges;
  const double left = next_ - now();
  if (left <= 0) return 0;
  if (realTime) return left;
  const float scale = world().clock().timeScale;
  return scale > 0 ? left / static_cast<double>(scale) : kNeverChanges;
}

void Ticker::update() {
  if (!started_) return;
  // One tick a frame at most: a long frame does not fire a burst of them.
  if (now() + kTimeEpsilon < next_) return;
  if (count > 0 && ticks_ >= count) return;
  ++ticks_;
  if (every > 0)
    next_ += static_cast<double>(every);
  else
    started_ = false;
  eng::invoke(onTick, object());
}

void Ticker::describe(Props& out) const { out.emplace_back("ticks", std::to_string(ticks_)); }

}  // namespace eng
