#pragma once

#include <cstdint>

#include "platform/native/local_notifications.h"

// The description of one local notification; the phone's own fields and defaults.
using NotificationConfig = platform::LocalNotificationRequest;

// The one front through which the game schedules and cancels local notifications. It
// counts what it scheduled and what it cancelled, for the run's report.
class LocalNotificationManager {
 public:
  LocalNotificationManager() = delete;

  static void Init();
  static NotificationConfig BuildNotification() { return NotificationConfig{}; }
  // The id CancelNotification accepts; -1 when nothing was scheduled.
  static int ScheduleNotification(const NotificationConfig& config);
  static void CancelNotification(int id);
  static void CancelAllNotification();

  static int ScheduledCount() { return scheduled_; }
  static int CancelledCount() { return cancelled_; }
  // A new run counts afresh.
  static void ResetCounts() { scheduled_ = cancelled_ = 0; }

 private:
  static inline int scheduled_ = 0;
  static inline int cancelled_ = 0;
};
