/*
 * Implements the life cycle that concrete transitions build on. Begin, Interrupt and Finish set
 * their flag first and then call the virtual hook, whose base version raises the event; an
 * override therefore calls the base to keep the event. The local keepAlive holds the object until
 * the call returns.
 */
#include "lib/utility/runtime/transitions/transition.h"

#include <typeinfo>

#include "lib/utility/runtime/components/type_names.h"

namespace Kovra::Utils::X7782::Trans {

void Transition::Begin() {
  const auto keepAlive = weak_from_this().lock();
  m_isBegan = true;
  OnBegan();
}

void Transition::Interrupt() {
  const auto keepAlive = weak_from_this().lock();
  m_isInterrupted = true;
  OnInterrupted();
}

void Transition::Finish() {
  const auto keepAlive = weak_from_this().lock();
  m_isFinished = true;
  OnFinished();
}

void Transition::CleanUp() {
  m_cleanedUp = true;
  OnCleanedUp();
}

void Transition::OnBegan() {
  const auto keepAlive = weak_from_this().lock();
  began.Raise(*this, TransitionEventArgs{});
}

void Transition::OnInterrupted() {
  const auto keepAlive = weak_from_this().lock();
  // Clean-up comes before the event, so handlers see a transition that has already released its
  // resources.
  CleanUp();
  interrupted.Raise(*this, TransitionEventArgs{});
}

void Transition::OnFinished() {
  const auto keepAlive = weak_from_this().lock();
  CleanUp();
  finished.Raise(*this, TransitionEventArgs{});
}

std::string Transition::ToString() const {
  return Utils::G7782::FullTypeName(typeid(*this));
}

void NullTransition::OnBegan() {
  Transition::OnBegan();
  Finish();
}

InstantCompleteTransition::InstantCompleteTransition(TransitionPtr transition) : m_transition(std::move(transition)) {
  if (m_transition) m_transition->SetParent(this);
}

void InstantCompleteTransition::OnBegan() {
  Transition::OnBegan();
  // The inner transition stays owned here and may run on after this one has finished.
  if (m_transition) m_transition->Begin();
  Finish();
}

}  // namespace Kovra::Utils::X7782::Trans
