#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/util/event.h"
#include "platform/native/main_thread_service.h"

namespace platform {

enum class NotificationPermissionState { NotDetermined = 0, Denied = 1, Authorized = 2 };

// What the game hands the phone for one local notification.
struct LocalNotificationRequest {
  int64_t secondsFromNow = 0;
  std::string title;
  std::string subtitle;
  std::string tickerText;
  std::string extraData;
  std::string smallIcon = "small_notif_icon";
  int requestCode = -1;
  std::string groupKey;
  uint32_t color = 0xFF888888u;  // ARGB
  bool isGroupSummary = false;
  int cancelsNotificationId = -1;
  bool sound = true;
  bool vibrate = true;
  bool useExactTiming = false;
};

struct ScheduledNotification {
  int id = -1;
  std::chrono::system_clock::time_point fireAt;
  LocalNotificationRequest request;
};

// The phone's local notifications as the game uses them.
class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void Init() = 0;
  // The id that Cancel accepts, or -1 when the player has denied notifications.
  virtual int Schedule(const LocalNotificationRequest& request) = 0;
  virtual void Cancel(int id) = 0;
  // Every notification this app scheduled.
  virtual void CancelAll() = 0;
  virtual std::vector<ScheduledNotification> Pending() const = 0;
  virtual NotificationPermissionState Permission() const = 0;
  virtual void RequestPermission(std::function<void(NotificationPermissionState)> onAnswer) = 0;

  // A notification whose time came while the game runs, on the main thread.
  host::Event<const ScheduledNotification&> Delivered;
};

// The desktop notifications: kept in a JSON file in the data folder (readable, and
// surviving a restart), delivered by the wall clock while the game runs: written to the
// log and raised through Delivered. Ids keep counting up across runs.
class DesktopLocalNotifications : public ILocalNotifications, public MainThreadService {
 public:
  struct Settings {
    // Empty: "notifications/local_notifications.json" in the application's data folder.
    std::filesystem::path storeFile;
    // What the player answers when asked for permission.
    NotificationPermissionState permissionAnswer = NotificationPermissionState::Authorized;
  };

  DesktopLocalNotifications() = default;
  explicit DesktopLocalNotifications(Settings settings) : settings_(std::move(settings)) {}

  void Init() override;
  int Schedule(const LocalNotificationRequest& request) override;
  void Cancel(int id) override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Pending() const override;
  NotificationPermissionState Permission() const override;
  void RequestPermission(std::function<void(NotificationPermissionState)> onAnswer) override;

  std::filesystem::path StoreFile() const;

 protected:
  void OnMainThread() override;

 private:
  // Reads the store on first use, so a data folder chosen at start-up is honoured.
  void EnsureLoaded() const;
  void Save() const;
  int TakeId();

  Settings settings_;
  mutable bool loaded_ = false;
  mutable int nextId_ = 1;
  mutable NotificationPermissionState permission_ = NotificationPermissionState::NotDetermined;
  mutable std::vector<ScheduledNotification> pending_;
};

// The test fake: keeps what it is given; the test delivers.
class ScriptedLocalNotifications : public ILocalNotifications {
 public:
  void Init() override { ++inits; }
  int Schedule(const LocalNotificationRequest& request) override {
    if (permission == NotificationPermissionState::Denied) return -1;
    pending.push_back({nextId, {}, request});
    return nextId++;
  }
  void Cancel(int id) override {
    cancelled.push_back(id);
    std::erase_if(pending, [id](const ScheduledNotification& n) { return n.id == id; });
  }
  void CancelAll() override {
    ++cancelAlls;
    pending.clear();
  }
  std::vector<ScheduledNotification> Pending() const override { return pending; }
  NotificationPermissionState Permission() const override { return permission; }
  void RequestPermission(std::function<void(NotificationPermissionState)> onAnswer) override {
    if (onAnswer) onAnswer(permission);
  }

  NotificationPermissionState permission = NotificationPermissionState::Authorized;
  int nextId = 1;
  int inits = 0;
  int cancelAlls = 0;
  std::vector<int> cancelled;
  std::vector<ScheduledNotification> pending;
};

ILocalNotifications& LocalNotifications();
void UseLocalNotifications(ILocalNotifications* notifications);

}  // namespace platform
