#include "sdk/sim/scheduler.h"

#include <algorithm>
#include <utility>

namespace sdk {

Scheduler::EntryId Scheduler::schedule(double delay, OwnerId owner, std::function<void()> fn) {
  if (owner != kNoOwner && isRetired(owner)) return 0;
  const EntryId id = ++lastEntry_;
  entries_.emplace(id, Entry{now_ + std::max(0.0, delay), owner, std::move(fn)});
  return id;
}

void Scheduler::retire(OwnerId owner) {
  if (owner == kNoOwner) return;
  retired_.insert(owner);
  std::erase_if(entries_, [owner](const auto& kv) { return kv.second.owner == owner; });
}

void Scheduler::pump(double realNow) {
  now_ = std::max(now_, realNow);
  const EntryId lastBefore = lastEntry_;
  for (;;) {
    auto best = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end() && it->first <= lastBefore; ++it) {
      if (it->second.due > now_) continue;
      if (best == entries_.end() || it->second.due < best->second.due) best = it;
    }
    if (best == entries_.end()) return;
    std::function<void()> fn = std::move(best->second.fn);
    entries_.erase(best);
    fn();
  }
}

double Scheduler::nextDue() const {
  double due = -1;
  for (const auto& [id, e] : entries_)
    if (due < 0 || e.due < due) due = e.due;
  return due;
}

}  // namespace sdk
