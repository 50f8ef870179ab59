#pragma once

#include <any>
#include <cstdint>
#include <exception>
#include <memory>
#include <typeinfo>

#include "host/util/atomic_event.h"
#include "lib/utility/general/updates/routine_protocol.h"

namespace Kovra::Utils::X5355 {

class ITansyYieldInstruction {
 public:
  virtual ~ITansyYieldInstruction() = default;
  virtual bool Advance() = 0;
};

// One routine with a life cycle: states, pause, resume and stop, completion and error
// callbacks, and waiting on nested instructions. Errors of the routine are captured,
// never raised. Each callback list has two faces: the lower-case accessor adds and
// removes atomically, the capitalised one with a plain read-modify-write.
class TNYieldInstruction : public IRoutine,
                           public ITansyYieldInstruction,
                           public std::enable_shared_from_this<TNYieldInstruction> {
 public:
  enum class YieldStateType : int32_t {
    NotRunning = 0,
    Running = 1,
    Paused = 2,
    Finished = 3,
    Stopped = 4,
    CaughtException = 5,
  };

  using StateChangedEvent = host::AtomicEvent<TNYieldInstruction&, YieldStateType>;
  using PlainEvent = host::AtomicEvent<>;

  // The plain and the atomic face of one callback list.
  template <class E>
  struct PlainFace {
    E& event;
    void Add(const typename E::Handler& h) { event.Add(h); }
    bool Remove(const typename E::Handler& h) { return event.Remove(h); }
  };
  template <class E>
  struct AtomicFace {
    E& event;
    void Add(const typename E::Handler& h) { event.AddAtomic(h); }
    bool Remove(const typename E::Handler& h) { return event.RemoveAtomic(h); }
  };

  ~TNYieldInstruction() override = default;

  YieldStateType State() const { return _state; }
  // Passes the change down to a nested instruction the routine is waiting on.
  void SetState(YieldStateType s);

  void Start();
  void Pause();
  void Resume();
  void Stop();

  const std::any& Current() const override { return current_; }
  void SetCurrent(std::any value) { current_ = std::move(value); }
  bool Advance() override;
  void Reset() override;

  std::exception_ptr Exception() const { return exception_; }
  void SetException(std::exception_ptr error) { exception_ = std::move(error); }

  void CallCompleted() { completed_.Raise(); }
  void CallCaughtException() { caughtException_.Raise(); }

  PlainFace<StateChangedEvent> StateChanged() { return {stateChanged_}; }
  PlainFace<PlainEvent> Completed() { return {completed_}; }
  PlainFace<PlainEvent> CaughtException() { return {caughtException_}; }

  virtual RoutinePtr GetRoutineFunction() = 0;

  RoutinePtr Routine;

 protected:
  TNYieldInstruction() = default;
  AtomicFace<StateChangedEvent> stateChanged() { return {stateChanged_}; }
  AtomicFace<PlainEvent> completed() { return {completed_}; }
  AtomicFace<PlainEvent> caughtException() { return {caughtException_}; }

 private:
  YieldStateType _state = YieldStateType::NotRunning;
  std::any current_;
  std::exception_ptr exception_;
  StateChangedEvent stateChanged_;
  PlainEvent completed_;
  PlainEvent caughtException_;
};

// An instruction that also captures the routine's last yielded value when it is
// exactly of type T.
template <class T>
class TNYieldInstructionOf : public TNYieldInstruction {
 public:
  using GotValueEvent = host::AtomicEvent<const T&>;

  bool Advance() override {
    if (TNYieldInstruction::Advance()) return true;
    const std::any& last = Routine ? Routine->Current() : Current();
    if (last.has_value() && last.type() == *_returnType) {
      _value = std::any_cast<const T&>(last);
      gotValue_.Raise(_value);
    }
    return false;
  }

  // Raises the routine's error when it ended with one.
  const T& Value() const {
    if (Exception()) std::rethrow_exception(Exception());
    return _value;
  }

  PlainFace<GotValueEvent> GotValue() { return {gotValue_}; }

 protected:
  TNYieldInstructionOf() = default;
  AtomicFace<GotValueEvent> gotValue() { return {gotValue_}; }

 private:
  const std::type_info* _returnType = &typeid(T);
  T _value{};
  GotValueEvent gotValue_;
};

class TansyRoutine final : public TNYieldInstruction {
 public:
  explicit TansyRoutine(RoutinePtr routine) {
    Routine = routine;
    SetCurrent(std::move(routine));
  }
  RoutinePtr GetRoutineFunction() override { return Routine; }
};

template <class T>
class TansyRoutineOf final : public TNYieldInstructionOf<T> {
 public:
  explicit TansyRoutineOf(RoutinePtr routine, typename TNYieldInstructionOf<T>::GotValueEvent::Handler callback = {}) {
    this->Routine = routine;
    this->SetCurrent(std::move(routine));
    if (callback) this->GotValue().Add(callback);
  }
  RoutinePtr GetRoutineFunction() override { return this->Routine; }
};

}  // namespace Kovra::Utils::X5355
