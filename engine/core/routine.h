#pragma once
#include "engine/core/block_pool.h"
#include "engine/core/coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class Scheduler;

// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, GameSeconds, RealSeconds, Frame };

// A timed routine: a C++20 coroutine owned by a component. Write it as
//   Routine MoveBack(Ref obj) { co_await seconds(0.5f); ... }
// and start it through the component (startRoutine), which runs it at once up to its first wait.
class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;  // the scheduler's entry that holds this routine
    WaitKind waitKind = WaitKind::None;
    float waitSeconds = 0;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    std::exception_ptr error;
    // A routine's frame comes from the block pool: starting one does not reach the heap.
    static void* operator new(std::size_t n) { return pool::take(n); }
    static void operator delete(void* p, std::size_t n) noexcept { pool::give(p, n); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over (to the scheduler).
  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  float secs;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = kind;
    h.promise().waitSeconds = secs;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (stands still while the time scale is 0).
inline detail::WaitAwaiter seconds(float s) { return {WaitKind::GameSeconds, s}; }
// Waits this many seconds of real time (goes on while the game is paused).
inline detail::WaitAwaiter realSeconds(float s) { return {WaitKind::RealSeconds, s}; }
// Waits until the next frame.
inline detail::WaitAwaiter nextFrame() { return {WaitKind::Frame, 0}; }

// Identifies one started routine; stays valid (and harmless) after the routine ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace eng
