#pragma once

#include <deque>
#include <functional>

#include "core/singletons/singo.h"
#include "navigation/transit.h"

// Alerts kept for the player's next arrival home: each arrival runs the oldest one, a
// frame after the change into the home screen has ended.
class IngameAlertsDirector : public Singo<IngameAlertsDirector> {
 public:
  using Action = std::function<void()>;

  struct AlertEntity {
    Action actionToInvoke;
    Action onCompleted;
  };

  void EnqueueAlertForHomeEntering(Action actionToDo, Action onCompleted);
  size_t QueuedCount() const { return actionQ.size(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnTransition(Transit transit);
  void showAlertsWhenReturningHome();

  std::deque<AlertEntity> actionQ;
};
