#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>

namespace sdk {

// The simulated services' clock and queue of pending deliveries. Deliveries run only from pump(), ordered
// by due time and then by the order they were scheduled. A delivery scheduled while a pump runs waits for
// the next pump, even when it is already due, so nothing a handler starts can reach it in the same frame.
class Scheduler {
 public:
  using EntryId = std::uint64_t;
  using OwnerId = std::uint64_t;
  static constexpr OwnerId kNoOwner = 0;

  double now() const { return now_; }

  OwnerId newOwner() { return ++lastOwner_; }
  // Runs fn at the first pump at or after now() + delay. Entries of a retired owner are dropped.
  EntryId schedule(double delay, OwnerId owner, std::function<void()> fn);
  void cancel(EntryId id) { entries_.erase(id); }
  // Cancels everything the owner has pending and refuses what it schedules later.
  void retire(OwnerId owner);
  bool isRetired(OwnerId owner) const { return retired_.count(owner) != 0; }

  // Advances the clock (it never goes back) and runs what is due.
  void pump(double realNow);

  std::size_t pending() const { return entries_.size(); }
  // Due time of the earliest pending entry, or a negative number when nothing is pending.
  double nextDue() const;

 private:
  struct Entry {
    double due;
    OwnerId owner;
    std::function<void()> fn;
  };
  std::map<EntryId, Entry> entries_;
  std::set<OwnerId> retired_;
  EntryId lastEntry_ = 0;
  OwnerId lastOwner_ = 0;
  double now_ = 0;
};

}  // namespace sdk
