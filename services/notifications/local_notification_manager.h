#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/native/local_notifications.h"

// The description of one local notification.
struct NotificationConfig {
  NotificationConfig() = default;
  NotificationConfig(int64_t secondsFromNow, std::string title, std::string subtitle)
      : secondsFromNow(secondsFromNow), title(std::move(title)), subtitle(std::move(subtitle)) {}

  int64_t secondsFromNow = 0;
  std::string title;
  std::string subtitle;
  std::string tickerText;
  std::string extraData;
  std::string smallIcon = "small_notif_icon";
  std::string largeIcon = "app_icon";
  std::string soundPath;
  int requestCode = -1;
  std::string groupKey;
  uint32_t color = 0xFF888888u;  // ARGB: opaque grey
  bool isGroupSummary = false;
  int cancelsNotificationId = -1;
  bool sound = true;
  bool vibrate = true;
  bool useExactTiming = false;
  int applicationIconBadgeNumber = 1;
};

// A backend that puts local notifications on the phone.
class INotificationManager {
 public:
  virtual ~INotificationManager() = default;
  virtual void Init() = 0;
  // The id CancelNotification accepts; -1 when nothing was scheduled.
  virtual int ScheduleNotification(const NotificationConfig& config) = 0;
  virtual void CancelNotification(int id) = 0;
  virtual void CancellAllNotifications() = 0;
};

// The backend of the native notification plugin, which needs no start of its own. The
// plugin takes no large icon, sound resource or badge number: those stay behind.
class AndroidNotificationManager : public INotificationManager {
 public:
  void Init() override {}
  int ScheduleNotification(const NotificationConfig& config) override;
  void CancelNotification(int id) override;
  void CancellAllNotifications() override;

  static platform::LocalNotificationRequest ToPluginRequest(const NotificationConfig& config);
};

// The one front through which the game schedules and cancels local notifications. It
// counts what it scheduled and what it cancelled, for the run's report.
class LocalNotificationManager {
 public:
  LocalNotificationManager() = delete;

  static void Init();
  static NotificationConfig BuildNotification() { return NotificationConfig{}; }
  static int ScheduleNotification(const NotificationConfig& config);
  static int ScheduleNotification(int64_t secondsFromNow, const std::string& title, const std::string& subtitle);
  static void CancelNotification(int id);
  static void CancelAllNotification();

  static int ScheduledCount() { return scheduled_; }
  static int CancelledCount() { return cancelled_; }
  // A new run counts afresh.
  static void ResetCounts() { scheduled_ = cancelled_ = 0; }

 private:
  static INotificationManager& notifManager();

  static inline int scheduled_ = 0;
  static inline int cancelled_ = 0;
};
