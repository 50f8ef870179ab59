#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/device/phone_bridge.h"

namespace Kovra::Utils::XPlatformUtils {

// Questions about the installed application and the device, answered by one
// platform-specific object.
class IPlatformUtils {
 public:
  enum class DeviceType : int32_t { Phone = 0, Tablet = 1 };

  virtual ~IPlatformUtils() = default;
  virtual std::string AppID() = 0;
  virtual std::string BundleVersion() = 0;
  virtual std::string BundleID() = 0;
  virtual DeviceType RunningDeviceType() = 0;
  virtual int64_t FileSystemFreeSpace() = 0;
  virtual bool IsAccessibilityEnabled() = 0;
  virtual bool IsCloudSavingEnabled() = 0;
  virtual void OpenAppInStore(const std::string& appId) = 0;

  // Package names only ([A-Za-z0-9_.], not empty): anything else would steer the address.
  static bool IsPackageName(const std::string& appId);
};

// The phone platform's answers through the host's bridge; every call makes its bridge
// objects anew and a failing call is the bridge's error for the caller. The bridge is
// looked up at each call, never kept: the platform may replace or remove it while this
// object lives, and a call without one fails like any other bridge call.
class AndroidPlatformUtils : public IPlatformUtils {
 public:

  std::string AppID() override { return {}; }
  std::string BundleVersion() override;
  std::string BundleID() override;
  DeviceType RunningDeviceType() override { return DeviceType::Tablet; }
  int64_t FileSystemFreeSpace() override;
  bool ExternalMemoryAvailable();
  int32_t AndroidAPILevel();
  bool IsAccessibilityEnabled() override { return false; }
  bool IsCloudSavingEnabled() override { return false; }
  void OpenAppInStore(const std::string& appId) override;

 private:
  static host::PhoneBridge& Bridge();
  std::shared_ptr<host::BridgeObject> CurrentActivity();
};

// A desktop's answers: the host's version and package id, and the free space of the
// file system that holds the persistent data folder.
class DesktopPlatformUtils : public IPlatformUtils {
 public:
  std::string AppID() override { return {}; }
  std::string BundleVersion() override;
  std::string BundleID() override;
  DeviceType RunningDeviceType() override { return DeviceType::Phone; }
  int64_t FileSystemFreeSpace() override;
  bool IsAccessibilityEnabled() override { return false; }
  bool IsCloudSavingEnabled() override { return false; }
  void OpenAppInStore(const std::string& appId) override;
};

class PlatformUtilsManager {
 public:
  // Made on first use: the phone's when the host has a bridge to it, else the desktop's.
  static IPlatformUtils& PlatformUtils();
  // For tests and platform start-up code: use this one from now on (none: make anew).
  static void SetPlatformUtils(std::unique_ptr<IPlatformUtils> utils);

  static std::string GetAppID() { return PlatformUtils().AppID(); }
  static std::string GetBundleVersion() { return PlatformUtils().BundleVersion(); }
  static std::string GetBundleID() { return PlatformUtils().BundleID(); }
  static IPlatformUtils::DeviceType GetDeviceType() { return PlatformUtils().RunningDeviceType(); }
  static int64_t GetFileSystemFreeSpace() { return PlatformUtils().FileSystemFreeSpace(); }
  static bool IsAccessibilityEnabled() { return PlatformUtils().IsAccessibilityEnabled(); }
  static bool IsCloudSavingEnabled() { return PlatformUtils().IsCloudSavingEnabled(); }
  static void OpenAppInStore(const std::string& appId) { PlatformUtils().OpenAppInStore(appId); }

 private:
  static inline std::unique_ptr<IPlatformUtils> platformUtils;
};

}  // namespace Kovra::Utils::XPlatformUtils
