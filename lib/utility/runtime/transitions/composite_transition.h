#pragma once

#include <vector>

#include "lib/utility/runtime/transitions/transition.h"

namespace Kovra::Utils::X7782::Trans {

// What serial and parallel transitions share: the children they own, how a child's
// interruption is taken, and the two callbacks they hang on each running child. Those
// callbacks own the composite, so a running composite lives as long as its running child
// even when nobody else holds it.
class CompositeTransition : public Transition {
 public:
  InterruptBehaviour GetInterruptBehaviour() const { return m_interruptBehaviour; }
  void SetInterruptBehaviour(InterruptBehaviour behaviour) { m_interruptBehaviour = behaviour; }
  const std::vector<TransitionPtr>& Transitions() const { return m_transitions; }
  ~CompositeTransition() override;

 protected:
  // A child already in another composite is moved here, with a warning; the other one
  // still lists it.
  explicit CompositeTransition(std::vector<TransitionPtr> transitions);

  void Attach(Transition& child);
  void Detach(Transition& child);
  virtual void HandleChildFinished(Transition& child, const TransitionEventArgs& args) = 0;
  virtual void HandleChildInterrupted(Transition& child, const TransitionEventArgs& args) = 0;

  InterruptBehaviour m_interruptBehaviour = InterruptBehaviour::Interrupt;
  std::vector<TransitionPtr> m_transitions;

 private:
  Handler ChildFinishedHandler();
  Handler ChildInterruptedHandler();
};

// Runs its children one after another and finishes after the last.
class SerialTransition : public CompositeTransition {
 public:
  explicit SerialTransition(std::vector<TransitionPtr> transitions);

 protected:
  void OnBegan() override;
  void OnInterrupted() override;
  void HandleChildFinished(Transition& child, const TransitionEventArgs& args) override;
  void HandleChildInterrupted(Transition& child, const TransitionEventArgs& args) override;

 private:
  void BeginNext();

  int m_currentTransitionIndex = 0;
  Transition* m_currentTransition = nullptr;
};

// Begins all its children at once and finishes when every one has finished.
class ParallelTransition : public CompositeTransition {
 public:
  explicit ParallelTransition(std::vector<TransitionPtr> transitions);

 protected:
  void OnBegan() override;
  void OnInterrupted() override;
  void HandleChildFinished(Transition& child, const TransitionEventArgs& args) override;
  void HandleChildInterrupted(Transition& child, const TransitionEventArgs& args) override;

 private:
  int m_transitionsRemaining = 0;
};

}  // namespace Kovra::Utils::X7782::Trans
