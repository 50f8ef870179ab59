#pragma once

#include <any>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "host/errors/exceptions.h"

namespace Kovra::Utils::X5355 {

class TNYieldInstruction;

// The routine protocol: Advance runs to the next yield point and tells whether more
// remains; Current is the value yielded last (empty for nothing).
class IRoutine {
 public:
  virtual ~IRoutine() = default;
  virtual const std::any& Current() const = 0;
  virtual bool Advance() = 0;
  virtual void Reset() = 0;
};
using RoutinePtr = std::shared_ptr<IRoutine>;

// The instruction an any holds when a routine yielded one, else null.
std::shared_ptr<TNYieldInstruction> AsInstruction(const std::any& value);

// A routine written as a coroutine:
//
//   Enumerator Countdown(int& n) {
//     while (n > 0) { --n; co_yield nullptr; }
//   }
//
// co_yield nullptr yields nothing; co_yield of an instruction (any shared_ptr to a
// TNYieldInstruction kind) waits for it; any other value is kept as Current. An error
// thrown in the body leaves Advance.
class Enumerator final : public IRoutine {
 public:
  struct promise_type {
    std::any current;
    std::exception_ptr error;

    Enumerator get_return_object() { return Enumerator(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) {
      current.reset();
      return {};
    }
    template <class T>
    std::suspend_always yield_value(T&& value) {
      using V = std::decay_t<T>;
      if constexpr (IsInstructionPointer<V>::value) {
        current = std::shared_ptr<TNYieldInstruction>(std::forward<T>(value));
      } else {
        current = V(std::forward<T>(value));
      }
      return {};
    }

    template <class P>
    struct IsInstructionPointer : std::false_type {};
    template <class P>
    struct IsInstructionPointer<std::shared_ptr<P>> : std::is_base_of<TNYieldInstruction, P> {};
  };
  using Handle = std::coroutine_handle<promise_type>;

  Enumerator(Enumerator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Enumerator& operator=(Enumerator&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Enumerator(const Enumerator&) = delete;
  Enumerator& operator=(const Enumerator&) = delete;
  ~Enumerator() override {
    if (handle_) handle_.destroy();
  }

  const std::any& Current() const override;
  bool Advance() override;
  void Reset() override { throw System::NotSupportedException("Specified method is not supported."); }

 private:
  explicit Enumerator(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// A routine ready for the schedulers, which share it with the instructions they make.
inline RoutinePtr MakeRoutine(Enumerator&& routine) { return std::make_shared<Enumerator>(std::move(routine)); }

}  // namespace Kovra::Utils::X5355
