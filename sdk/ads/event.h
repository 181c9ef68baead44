#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sdk {

using HandlerId = std::uint64_t;

// A list of handlers of one service event. The game adds its handlers, keeps the ids if it wants to take
// single ones off later, and clears them before it lets go of the object that owns the event.
//
// Emitting is safe against whatever a handler does: it may add or remove handlers (a removed handler that
// has not run yet does not run; one added during the emit waits for the next emit), and it may destroy the
// object that owns the event, after which no further handler of that emit runs.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  ~Event() { state_->alive = false; }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  HandlerId add(Handler fn) {
    const HandlerId id = ++state_->lastId;
    state_->handlers.push_back({id, std::move(fn)});
    return id;
  }
  // Returns false when no handler has that id.
  bool remove(HandlerId id) {
    auto& hs = state_->handlers;
    for (auto it = hs.begin(); it != hs.end(); ++it) {
      if (it->id == id) {
        hs.erase(it);
        return true;
      }
    }
    return false;
  }
  void clear() { state_->handlers.clear(); }
  std::size_t size() const { return state_->handlers.size(); }
  bool empty() const { return state_->handlers.empty(); }

  // Called by the service that owns the event.
  void emit(Args... args) {
    std::shared_ptr<State> state = state_;  // keeps the list alive if a handler destroys the owner
    const std::vector<Slot> snapshot = state->handlers;
    for (const Slot& slot : snapshot) {
      if (!state->alive) return;
      if (!state->contains(slot.id)) continue;
      slot.fn(args...);
    }
  }

 private:
  struct Slot {
    HandlerId id;
    Handler fn;
  };
  struct State {
    std::vector<Slot> handlers;
    HandlerId lastId = 0;
    bool alive = true;
    bool contains(HandlerId id) const {
      for (const Slot& s : handlers)
        if (s.id == id) return true;
      return false;
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace sdk
