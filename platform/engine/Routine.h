#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

class World;

namespace detail {
enum class WaitKind : uint8_t { None, NextFrame, Seconds, Until };
struct WaitState {
  WaitKind kind = WaitKind::None;
  int64_t untilUnits = 0;   // scaled game time to reach (Seconds)
  int64_t sinceFrame = 0;   // frame in which the wait began
  std::function<bool()> predicate;
};
}  // namespace detail

// A routine spanning frames: a C++20 coroutine owned by a component. Create one by calling a
// member or free function returning Routine and hand it to StartRoutine; the first step runs
// inside StartRoutine. Never write a capturing lambda coroutine: its captures die first.
class Routine {
 public:
  struct promise_type {
    detail::WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }
  Handle Release() { return std::exchange(_handle, {}); }
  explicit operator bool() const { return static_cast<bool>(_handle); }

 private:
  Handle _handle;
};

// A started routine. Generation-checked: a handle whose routine has ended stops nothing,
// even after its slot has been reused.
struct RoutineHandle {
  int32_t slot = -1;
  uint32_t generation = 0;
  bool valid() const { return slot >= 0; }
  explicit operator bool() const { return valid(); }
  void Reset() { *this = {}; }
};

// co_await WaitForSeconds(s): scaled game time, counted from the co_await; resumes in the first
// later frame at which the time has passed (a zero wait is one frame).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): checked once per frame from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// co_await WaitWhile(pred): the engine's inverse of WaitUntil.
inline WaitUntil WaitWhile(std::function<bool()> p) {
  return WaitUntil([p = std::move(p)] { return !p(); });
}

}  // namespace Engine
