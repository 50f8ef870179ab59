/*
 * Turns changes of a float subject into tweens: while observing, the view adds a transition to the
 * event's list for each real change instead of beginning it.
 */
#include "lib/utility/runtime/transitions/subject.h"

#include "lib/utility/runtime/transitions/tween_factory.h"

namespace Kovra::Utils::X7782::Trans {

TransitionPtr TransitionListEventArgs::CreatePriorityTransition() const {
  return TweenFactory::PriorityTransition(m_transitions);
}

void FloatView::StartObserving(Subject<float>& subject) {
  MonoView::StartObserving(subject);
  subject.AddChanged(Subject<float>::ChangedHandler::Bind<&FloatView::HandleChanged>(this));
}

void FloatView::StopObserving(Subject<float>& subject) {
  MonoView::StopObserving(subject);
  subject.RemoveChanged(Subject<float>::ChangedHandler::Bind<&FloatView::HandleChanged>(this));
}

void FloatView::HandleChanged(Subject<float>&, Subject<float>::SubjectChangedEventArgs& args) {
  if (args.Initialising()) {
    // The first value is applied directly, with no tween.
    HandleFloatUpdate(args.NewValue());
    return;
  }
  if (args.NewValue() != args.OldValue()) {
    // Starts from m_currentValue, not args.OldValue(): if that is 3 when the subject drops from 10
    // to 5, the change counts as an increase and takes tweenDuration even with
    // instantWhenDecreasing set.
    args.Transitions().push_back(CreateUpdateTransition(m_currentValue, args.NewValue()));
  }
}

TransitionPtr FloatView::CreateUpdateTransition(float oldValue, float newValue) {
  const float duration = instantWhenDecreasing && oldValue > newValue ? 0.0f : tweenDuration;
  return TweenFactory::ValueTo(Object(), newValue, this, TweenFactory::DefaultTweenClock(), duration,
                               TweenFactory::GetEaserByName(easeType), TimeBasedTransition::PlaybackMode::Once);
}

}  // namespace Kovra::Utils::X7782::Trans
