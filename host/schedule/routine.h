#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

#include "host/scene/life.h"
#include "host/util/inplace_function.h"

namespace host {

class RoutineRunner;

// A handle to a started routine; reads as not running once it has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

 private:
  friend class RoutineRunner;
  RoutineHandle(LifeHandle runner, uint32_t index, uint32_t generation)
      : runner_(runner), index_(index), generation_(generation) {}

  LifeHandle runner_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

namespace routine_detail {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, UnscaledSeconds, Condition, Routine };

// What a suspended routine waits for; the runner fills in when it suspended.
struct Wait {
  WaitKind kind = WaitKind::None;
  uint64_t frame = 0;
  bool inEndOfFrame = false;
  double remaining = 0;
  InplaceFunction<bool()> condition;
  RoutineHandle other;
};

}  // namespace routine_detail

// The return type of a routine: a coroutine the RoutineRunner resumes frame after frame.
//
//   Routine Blink(Sprite& sprite) {
//     for (;;) {
//       sprite.SetVisible(!sprite.Visible());
//       co_await WaitSeconds{0.5f};
//     }
//   }
//   runner.StartRoutine(this, Blink(sprite));
//
// Calling the function only makes the routine (its frame is allocated then, once);
// StartRoutine runs it up to its first co_await. Awaiting another Routine starts that
// one for the same owner and goes on once it has ended, in the same frame.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // An error thrown inside a routine is logged and ends that routine only.
    void unhandled_exception() noexcept;

    routine_detail::Wait wait;
    RoutineRunner* runner = nullptr;
    uint32_t slot = 0;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine that was never started is simply dropped.
  ~Routine();

  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{std::exchange(handle_, {})}; }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() { return std::exchange(handle_, {}); }

  Handle handle_;
};

namespace routine_detail {
// Awaitables record what they wait for in the promise; the runner does the waiting.
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Resumes in the next frame's Routines phase.
struct NextFrame : routine_detail::WaitAwaiter {
  void await_suspend(Routine::Handle h) const { h.promise().wait.kind = routine_detail::WaitKind::NextFrame; }
};

// Resumes at the end of this frame, after rendering (or of the next one when already there).
struct EndOfFrame : routine_detail::WaitAwaiter {
  void await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = routine_detail::WaitKind::EndOfFrame;
  }
};

// Seconds of game time, which the time scale slows and a pause stops.
struct WaitSeconds : routine_detail::WaitAwaiter {
  float seconds = 0;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = routine_detail::WaitKind::Seconds;
    h.promise().wait.remaining = seconds;
  }
};

// Seconds of real time.
struct WaitUnscaledSeconds : routine_detail::WaitAwaiter {
  float seconds = 0;
  explicit WaitUnscaledSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = routine_detail::WaitKind::UnscaledSeconds;
    h.promise().wait.remaining = seconds;
  }
};

// Resumes in the first frame after this one in which the condition holds.
struct WaitUntil : routine_detail::WaitAwaiter {
  InplaceFunction<bool()> condition;
  explicit WaitUntil(InplaceFunction<bool()> c) : condition(std::move(c)) {}
  void await_suspend(Routine::Handle h) {
    h.promise().wait.kind = routine_detail::WaitKind::Condition;
    h.promise().wait.condition = std::move(condition);
  }
};

// Resumes once another routine has ended or been stopped: in the frame it ended in when
// it ended in the Routines phase, otherwise in the next frame's.
struct WaitForRoutine {
  RoutineHandle other;
  explicit WaitForRoutine(RoutineHandle o) : other(o) {}
  bool await_ready() const { return !other.IsRunning(); }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = routine_detail::WaitKind::Routine;
    h.promise().wait.other = other;
  }
  void await_resume() const noexcept {}
};

}  // namespace host
