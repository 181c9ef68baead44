#pragma once
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

// The one live instance of a long-lived component in a session (the ad managers, the analytics gate).
// The first to claim it holds it and keeps its object across scene loads; a later one destroys its own
// object and goes no further. The holder gives the slot up when it goes (release, from its onDestroy).
// The session keeps one of these per kind (game/state/session_state.h); T may be incomplete there.
template <class T>
class SingleInstance {
 public:
  enum class Keep {
    Now,      // the claim keeps the holder's object alive at once
    ByOwner,  // the holder keeps it itself, later (the analytics gate, once its scene has woken)
  };

  T* get() const { return live_; }
  explicit operator bool() const { return live_ != nullptr; }

  // `self` holds the slot (it was free, or `self` holds it already) and true; or another one holds it:
  // `self`'s object is destroyed and false (the caller stops there).
  bool claim(T& self, Keep keep = Keep::Now) {
    if (live_ && live_ != &self) {
      self.world().destroy(self.object());
      return false;
    }
    live_ = &self;
    if (keep == Keep::Now) self.world().keepAlive(self.object());
    return true;
  }
  // The newest one takes the slot over (the ad placements: a later controller is not refused).
  void takeOver(T& self) {
    live_ = &self;
    self.world().keepAlive(self.object());
  }
  void release(const T& self) {
    if (live_ == &self) live_ = nullptr;
  }

 private:
  T* live_ = nullptr;
};

}  // namespace game
