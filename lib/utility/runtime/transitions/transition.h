#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "host/util/event.h"

namespace Kovra::Utils::X7782::Trans {

class Transition;

using TransitionPtr = std::shared_ptr<Transition>;

// A one-shot piece of work: begun, then ended once, finished or interrupted, each step
// announced through an event. Transitions are shared objects: a composite owns its
// children, a clock owns the transitions it ticks, and a transition keeps itself alive
// while it raises its events, because a handler may drop the last outside owner. Create
// them with std::make_shared.
class Transition : public std::enable_shared_from_this<Transition> {
 public:
  struct TransitionEventArgs {};
  using TransitionEvent = host::Event<Transition&, const TransitionEventArgs&>;
  using Handler = TransitionEvent::Handler;

  enum class InterruptBehaviour : int32_t { Interrupt = 0 };

  Transition() = default;
  virtual ~Transition() = default;
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;

  const std::any& UserData() const { return m_userData; }
  void SetUserData(std::any userData) { m_userData = std::move(userData); }
  int32_t Priority() const { return m_priority; }
  void SetPriority(int32_t priority) { m_priority = priority; }
  Transition* Parent() const { return m_parent; }
  void SetParent(Transition* parent) { m_parent = parent; }

  bool IsBegan() const { return m_isBegan; }
  bool IsInterrupted() const { return m_isInterrupted; }
  bool IsFinished() const { return m_isFinished; }
  bool IsCleanedUp() const { return m_cleanedUp; }

  TransitionEvent& Began() { return began; }
  TransitionEvent& Interrupted() { return interrupted; }
  TransitionEvent& Finished() { return finished; }

  // Nothing guards repeats: callers that must not end twice test the flags first.
  void Begin();
  void Interrupt();
  void Finish();
  void CleanUp();

  // The object's textual form: its type name unless a subclass says more.
  virtual std::string ToString() const;

 protected:
  virtual void OnBegan();
  virtual void OnInterrupted();
  virtual void OnFinished();
  virtual void OnCleanedUp() {}

 private:
  std::any m_userData;
  int32_t m_priority = 0;
  bool m_isBegan = false;
  Transition* m_parent = nullptr;
  bool m_isInterrupted = false;
  bool m_isFinished = false;
  bool m_cleanedUp = false;
  TransitionEvent began;
  TransitionEvent interrupted;
  TransitionEvent finished;
};

// Finishes as soon as it begins.
class NullTransition : public Transition {
 protected:
  void OnBegan() override;
};

// Begins another transition and reports itself finished at once, whatever that one does.
class InstantCompleteTransition : public Transition {
 public:
  explicit InstantCompleteTransition(TransitionPtr transition);

 protected:
  void OnBegan() override;

 private:
  TransitionPtr m_transition;
};

}  // namespace Kovra::Utils::X7782::Trans
