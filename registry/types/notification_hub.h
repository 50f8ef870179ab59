#pragma once

#include "registry/types/notification_permission.h"

// What the gift screen, the daily popup and the push gift popup need of the notification
// hub, which sits above them: the hub implements it and publishes itself under it.
class INotificationHub {
 public:
  // The player's notification permission as the hub decided it for this run.
  virtual NotificationPermission CurrentPermission() const = 0;
  // Whether the gift screen asks for the permission after the gift just opened.
  virtual bool ShouldIAskPermission() const = 0;
  // Seconds between the opened gift and the permission question.
  virtual float AskPermissionPopupDelay() const = 0;
  // The coins of an opened push have been paid: home may offer the start-up popup again.
  virtual void PushDataUsed() = 0;
  // Inside the store hold in which the gift popup pays a push's coins: the push is marked
  // as paid in the same commit as the coins, so a restart never pays it again.
  virtual void PushCoinsPaid() = 0;
  // The gift popup has committed what it paid, or had nothing to pay: the push can go.
  virtual void PushCoinsDone() = 0;

 protected:
  ~INotificationHub() = default;
};
