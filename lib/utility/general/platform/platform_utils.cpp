/*
 * Answers questions about the installed application and its device: version, package id, free
 * storage and the store page. Callers go through PlatformUtilsManager, which picks one
 * implementation on first use and keeps it. The phone implementation walks the bridge in steps,
 * from a class or the current activity to an object and then a plain value, and small helpers turn
 * a missing class, null object or wrongly typed value into an exception naming the step. The
 * desktop implementation asks the host and the file system, and reports 0 free bytes when the file
 * system query fails.
 */
#include "lib/utility/general/platform/platform_utils.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <limits>

#include "host/device/application.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"

namespace Kovra::Utils::XPlatformUtils {
namespace {

constexpr const char* kStoreAddress = "market://details?id=";

// Matches the exact kind held, without conversion: a 64-bit integer does not satisfy a request for
// int32_t. The text in what only serves the exception message.
template <class T>
T As(const host::BridgeValue& value, std::string_view what) {
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  throw System::InvalidCastException("The bridge gave no value of the expected kind for " + std::string(what));
}

// Two checks are needed, since the value can hold the object kind and still be a null pointer,
// which As lets through. Callers can dereference the result untested.
std::shared_ptr<host::BridgeObject> Object(const host::BridgeValue& value, std::string_view what) {
  auto object = As<std::shared_ptr<host::BridgeObject>>(value, what);
  if (!object) throw System::NullReferenceException("The bridge gave no object for " + std::string(what));
  return object;
}

std::shared_ptr<host::BridgeObject> Class(host::PhoneBridge& bridge, std::string_view name) {
  auto found = bridge.FindClass(name);
  if (!found) throw System::InvalidOperationException("No class " + std::string(name) + " on the phone");
  return found;
}

// A refused id is logged and nothing opens; the caller gets no other signal.
void OpenStorePage(const std::string& appId) {
  if (!IPlatformUtils::IsPackageName(appId)) {
    host::Log::Error("Not an application id: " + appId, "PlatformUtils");
    return;
  }
  host::UrlOpener::Open(kStoreAddress + appId);
}

}  // namespace

bool IPlatformUtils::IsPackageName(const std::string& appId) {
  if (appId.empty()) return false;
  // Compares plain ranges because isalnum depends on the locale. "com.example.app" passes, while
  // "app&x" stops at the '&'.
  for (char c : appId) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '.';
    if (!allowed) return false;
  }
  return true;
}

host::PhoneBridge& AndroidPlatformUtils::Bridge() {
  host::PhoneBridge* bridge = host::PhoneBridge::Current();
  if (bridge == nullptr) throw System::InvalidOperationException("No bridge to the phone");
  return *bridge;
}

std::shared_ptr<host::BridgeObject> AndroidPlatformUtils::CurrentActivity() {
  auto player = Bridge().PlayerClass();
  if (!player) throw System::InvalidOperationException("No player class on the phone");
  return Object(player->Get("currentActivity"), "currentActivity");
}

std::string AndroidPlatformUtils::BundleVersion() {
  auto activity = CurrentActivity();
  auto packageManager = Object(activity->Call("getPackageManager", {}), "getPackageManager");
  const std::string packageName = As<std::string>(activity->Call("getPackageName", {}), "getPackageName");
  // The zero is typed int32_t to match the Java method's int flags parameter; it requests no
  // optional package details.
  auto info = Object(packageManager->Call("getPackageInfo", {packageName, int32_t{0}}), "getPackageInfo");
  return As<std::string>(info->Get("versionName"), "versionName");
}

std::string AndroidPlatformUtils::BundleID() {
  return As<std::string>(CurrentActivity()->Call("getPackageName", {}), "getPackageName");
}

bool AndroidPlatformUtils::ExternalMemoryAvailable() {
  auto environment = Class(Bridge(), "android.os.Environment");
  const std::string state = As<std::string>(environment->Call("getExternalStorageState", {}), "getExternalStorageState");
  // Storage mounted read-only reports another state, so it counts as unavailable and
  // FileSystemFreeSpace measures the data directory instead.
  return state == As<std::string>(environment->Get("MEDIA_MOUNTED"), "MEDIA_MOUNTED");
}

int64_t AndroidPlatformUtils::FileSystemFreeSpace() {
  const bool external = ExternalMemoryAvailable();
  auto environment = Class(Bridge(), "android.os.Environment");
  auto directory = Object(
      environment->Call(external ? "getExternalStorageDirectory" : "getDataDirectory", {}), "storage directory");
  const std::string path = As<std::string>(directory->Call("getPath", {}), "getPath");
  auto stat = Bridge().New("android.os.StatFs", {path});
  if (!stat) throw System::InvalidOperationException("No android.os.StatFs on the phone");
  const int32_t blockSize = As<int32_t>(stat->Call("getBlockSize", {}), "getBlockSize");
  const int32_t blocks = As<int32_t>(stat->Call("getAvailableBlocks", {}), "getAvailableBlocks");
  // Both factors are widened before multiplying: 4096-byte blocks times 1,000,000 blocks is
  // 4,096,000,000, beyond the int32_t range.
  return static_cast<int64_t>(blockSize) * static_cast<int64_t>(blocks);
}

int32_t AndroidPlatformUtils::AndroidAPILevel() {
  return As<int32_t>(Class(Bridge(), "android.os.Build$VERSION")->Get("SDK_INT"), "SDK_INT");
}

void AndroidPlatformUtils::OpenAppInStore(const std::string& appId) { OpenStorePage(appId); }

std::string DesktopPlatformUtils::BundleVersion() { return host::Application::Version(); }
std::string DesktopPlatformUtils::BundleID() { return host::Application::PackageId(); }

int64_t DesktopPlatformUtils::FileSystemFreeSpace() {
  // The folder may not exist yet; its nearest existing ancestor is on the same file system.
  std::filesystem::path folder = host::Application::PersistentDataPath();
  std::error_code error;
  // The comparison with parent_path ends the climb at the root, which is its own parent; the empty
  // test ends it for a relative path. The error_code overload makes a failed check count as "does
  // not exist" instead of throwing.
  while (!folder.empty() && !std::filesystem::exists(folder, error) && folder != folder.parent_path()) {
    folder = folder.parent_path();
  }
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return 0;
  const unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
  // Clamps before the cast, so a huge file system cannot come out as a negative size.
  return bytes > static_cast<unsigned long long>(std::numeric_limits<int64_t>::max())
             ? std::numeric_limits<int64_t>::max()
             : static_cast<int64_t>(bytes);
}

void DesktopPlatformUtils::OpenAppInStore(const std::string& appId) { OpenStorePage(appId); }

IPlatformUtils& PlatformUtilsManager::PlatformUtils() {
  // The choice is made once: a bridge that appears or vanishes later does not change it until
  // SetPlatformUtils is given null.
  if (!platformUtils) {
    if (host::PhoneBridge::Current() != nullptr) {
      platformUtils = std::make_unique<AndroidPlatformUtils>();
    } else {
      platformUtils = std::make_unique<DesktopPlatformUtils>();
    }
  }
  return *platformUtils;
}

// The previous object is destroyed here, so references obtained earlier from PlatformUtils() must
// not be used afterwards.
void PlatformUtilsManager::SetPlatformUtils(std::unique_ptr<IPlatformUtils> utils) {
  platformUtils = std::move(utils);
}

}  // namespace Kovra::Utils::XPlatformUtils
