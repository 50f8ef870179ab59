/*
 * Queues alerts and listens to screen changes; a finished change to home schedules the next alert
 * for the following frame. The completion runs directly after the action returns.
 */
#include "ui/background/ingame_alerts_director.h"

#include "host/schedule/scheduler.h"
#include "navigation/juliet.h"

void IngameAlertsDirector::OnCreate() {
  Singo<IngameAlertsDirector>::OnCreate();
  Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&IngameAlertsDirector::OnTransition>(this));
}

void IngameAlertsDirector::OnDestroy() {
  Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&IngameAlertsDirector::OnTransition>(this));
}

void IngameAlertsDirector::EnqueueAlertForHomeEntering(Action actionToDo, Action onCompleted) {
  actionQ.push_back(AlertEntity{std::move(actionToDo), std::move(onCompleted)});
}

void IngameAlertsDirector::OnTransition(Transit transit) {
  if (transit.state != Transit::State::S99_TransEnded || transit.next != IDUI::M::S1Home) return;
  host::Scheduler::Current().NextFrame([this] { showAlertsWhenReturningHome(); }, this);
}

void IngameAlertsDirector::showAlertsWhenReturningHome() {
  if (actionQ.empty()) return;
  // The entry leaves the queue before its action runs, so an alert queued by that action waits for
  // a later arrival.
  const AlertEntity alert = std::move(actionQ.front());
  actionQ.pop_front();
  if (alert.actionToInvoke) alert.actionToInvoke();
  if (alert.onCompleted) alert.onCompleted();
}
