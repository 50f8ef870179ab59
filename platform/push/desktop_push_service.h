#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/native/main_thread_service.h"
#include "platform/push/push_file.h"
#include "platform/push/push_service.h"

namespace platform {

// The desktop push service: the "server" is a spool folder in the data folder. A JSON
// file dropped there (see push_file.h) arrives as a push; the folder is looked at on the
// main thread once per second while the service runs and read, in file-name order, when
// it has changed or a waiting push's moment has come. A delivered file stays until the
// game completes its push, so a push cut short by a kill comes again at the next start;
// files that are not pushes are moved into "rejected" with a warning. Inject()
// hands a push over directly (the command line's push flag), and a test post becomes a
// spool file for this device.
class DesktopPushService : public IPushService, public MainThreadService {
 public:
  struct Settings {
    // Empty: "push" in the application's data folder.
    std::filesystem::path spoolFolder;
    float pollSeconds = 1.0f;
    int permissionStatus = 2;
    // This device's user id at the service.
    std::string userId = "desktop-device";
  };

  DesktopPushService() = default;
  explicit DesktopPushService(Settings settings) : settings_(std::move(settings)) {}
  void Configure(Settings settings) { settings_ = std::move(settings); }

  void Start(const std::string& appId, bool autoPrompt) override;
  bool IsStarted() const override { return started_; }
  void SetReceivedInForegroundHandler(PushHandler handler) override { foregroundHandler_ = std::move(handler); }
  void SetOpenedHandler(PushHandler handler) override { openedHandler_ = std::move(handler); }
  int PermissionStatus() const override { return settings_.permissionStatus; }
  void GetIds(IdsHandler handler) override;
  void PostNotification(const nlohmann::json& request, PostHandler onSuccess, PostHandler onFailure) override;
  // Removes the push's file; only files this service handed over are touched.
  bool Complete(const std::string& notificationId) override;

  // Delivered on the main thread once the service runs and the handler is set.
  void Inject(PushNotification notification, bool opened = true);

  std::filesystem::path SpoolFolder() const;

 protected:
  void OnMainThread() override;

 private:
  std::optional<std::filesystem::file_time_type> SpoolWriteTime() const;
  bool SpoolMayHaveChanged(const std::optional<std::filesystem::file_time_type>& written) const;
  void ReadSpool(const std::optional<std::filesystem::file_time_type>& written);
  void DeliverWaiting();

  Settings settings_;
  bool started_ = false;
  PushHandler foregroundHandler_;
  PushHandler openedHandler_;
  std::deque<SpooledPush> waiting_;
  // Files handed over (delivered once a run) or not removable as rejects.
  std::set<std::filesystem::path> delivered_;
  // The files of the pushes handed over and not completed yet, by push id.
  std::map<std::string, std::filesystem::path> handedOver_;
  std::filesystem::path spoolFolder_;  // fixed when the service starts
  // The folder's write time at the last read, when old enough to be trusted.
  std::optional<std::filesystem::file_time_type> readAtWriteTime_;
  // The earliest moment of a push that was found waiting for it.
  std::optional<std::chrono::system_clock::time_point> earliestDue_;
  double sinceRead_ = 0.0;
  bool readDue_ = true;
  int sequence_ = 0;
};

}  // namespace platform
