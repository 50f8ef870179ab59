/*
 * Runs child transitions one after another or all at once and ends with them. A composite attaches
 * its two handlers to a child before beginning it, and the child's Finished and Interrupted events
 * then drive the composite: the serial kind begins the next child, the parallel kind counts down.
 * Interrupting the composite passes on to children that are neither finished nor interrupted.
 */
#include "lib/utility/runtime/transitions/composite_transition.h"

#include "host/log/log.h"

namespace Kovra::Utils::X7782::Trans {

CompositeTransition::CompositeTransition(std::vector<TransitionPtr> transitions)
    : m_transitions(std::move(transitions)) {
  for (const TransitionPtr& child : m_transitions) {
    if (!child) continue;
    if (Transition* previous = child->Parent()) {
      host::Log::Warning("You have already added this Transition to another composite transition: " +
                         previous->ToString());
    }
    child->SetParent(this);
  }
}

CompositeTransition::~CompositeTransition() {
  for (const TransitionPtr& child : m_transitions) {
    if (!child) continue;
    Detach(*child);
    // A child since taken over by another composite keeps that parent.
    if (child->Parent() == this) child->SetParent(nullptr);
  }
}

Transition::Handler CompositeTransition::ChildFinishedHandler() {
  static constexpr char kTag = 0;
  // Remove gets a freshly built handler, not the one that was added; the two share this and the
  // address of kTag, which is the same on every call. The captured self keeps the composite alive
  // while a child holds the handler. In the destructor lock gives null, but this and the tag are
  // unchanged.
  std::shared_ptr<Transition> self = weak_from_this().lock();
  return Handler::FromCallable(this, &kTag, [this, self](Transition& child, const TransitionEventArgs& args) {
    HandleChildFinished(child, args);
  });
}

Transition::Handler CompositeTransition::ChildInterruptedHandler() {
  static constexpr char kTag = 0;
  std::shared_ptr<Transition> self = weak_from_this().lock();
  return Handler::FromCallable(this, &kTag, [this, self](Transition& child, const TransitionEventArgs& args) {
    HandleChildInterrupted(child, args);
  });
}

void CompositeTransition::Attach(Transition& child) {
  child.Interrupted().Add(ChildInterruptedHandler());
  child.Finished().Add(ChildFinishedHandler());
}

void CompositeTransition::Detach(Transition& child) {
  child.Interrupted().Remove(ChildInterruptedHandler());
  child.Finished().Remove(ChildFinishedHandler());
}

SerialTransition::SerialTransition(std::vector<TransitionPtr> transitions)
    : CompositeTransition(std::move(transitions)) {}

void SerialTransition::OnBegan() {
  Transition::OnBegan();
  m_currentTransitionIndex = 0;
  BeginNext();
}

void SerialTransition::BeginNext() {
  if (m_currentTransitionIndex < static_cast<int>(m_transitions.size())) {
    Transition& child = *m_transitions[static_cast<size_t>(m_currentTransitionIndex)];
    // Index and current child are set before Begin, because a child that finishes inside it
    // re-enters BeginNext through HandleChildFinished, which clears m_currentTransition.
    ++m_currentTransitionIndex;
    Attach(child);
    m_currentTransition = &child;
    child.Begin();
    return;
  }
  Finish();
}

void SerialTransition::HandleChildFinished(Transition& child, const TransitionEventArgs&) {
  m_currentTransition = nullptr;
  Detach(child);
  BeginNext();
}

void SerialTransition::HandleChildInterrupted(Transition& child, const TransitionEventArgs&) {
  // With another behaviour the child stays attached, and the next one begins only when this one
  // reports Finished.
  if (m_interruptBehaviour != InterruptBehaviour::Interrupt) return;
  Detach(child);
  Interrupt();
}

void SerialTransition::OnInterrupted() {
  Transition::OnInterrupted();
  Transition* current = m_currentTransition;
  if (current != nullptr && !current->IsInterrupted() && !current->IsFinished()) {
    // Detached first, so that the child's Interrupted event does not come back and interrupt the
    // composite again.
    Detach(*current);
    current->Interrupt();
  }
}

ParallelTransition::ParallelTransition(std::vector<TransitionPtr> transitions)
    : CompositeTransition(std::move(transitions)) {}

void ParallelTransition::OnBegan() {
  Transition::OnBegan();
  // Set to the full count before any child begins: if the first of three finishes within its
  // Begin, 2 remain and the parallel doesn't end early.
  m_transitionsRemaining = static_cast<int>(m_transitions.size());
  if (m_transitions.empty()) {
    Finish();
    return;
  }
  // Index loop over a list that stays put: a child may end the parallel while it begins.
  for (size_t i = 0; i < m_transitions.size(); ++i) {
    Transition& child = *m_transitions[i];
    Attach(child);
    child.Begin();
  }
}

void ParallelTransition::HandleChildFinished(Transition& child, const TransitionEventArgs&) {
  // Detached so that a child finishing again is not counted twice.
  Detach(child);
  if (--m_transitionsRemaining == 0) Finish();
}

void ParallelTransition::HandleChildInterrupted(Transition& child, const TransitionEventArgs&) {
  if (m_interruptBehaviour != InterruptBehaviour::Interrupt) return;
  Detach(child);
  Interrupt();
}

void ParallelTransition::OnInterrupted() {
  Transition::OnInterrupted();
  for (size_t i = 0; i < m_transitions.size(); ++i) {
    Transition& child = *m_transitions[i];
    if (child.IsInterrupted() || child.IsFinished()) continue;
    Detach(child);
    child.Interrupt();
  }
}

}  // namespace Kovra::Utils::X7782::Trans
