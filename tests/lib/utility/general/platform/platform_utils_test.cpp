/*
 * Tests the platform utilities against a fake phone bridge and, in the last test, against the
 * desktop host with no bridge set. The fake answers from name tables held in shared objects,
 * chained the way the calls walk them: player class, current activity, package manager, package
 * info. The current bridge and the kept implementation are process-wide, so the fixture sets the
 * one and drops the other before a test, and clears both afterwards. Tests change the fake's
 * tables or swap the bridge midway to see that answers are read at call time.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/device/application.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/utility/general/platform/platform_utils.h"

namespace Kovra::Utils::XPlatformUtils {
namespace {

using host::BridgeObject;
using host::BridgeValue;

// A phone-side object answering from tables, recording the calls it gets.
class FakeObject : public BridgeObject {
 public:
  // Keyed by method name alone, so one entry serves every argument list and has to check the
  // arguments itself.
  std::map<std::string, std::function<BridgeValue(const std::vector<BridgeValue>&)>> methods;
  std::map<std::string, BridgeValue> fields;
  // Not owned; null switches recording off. In this fake just the environment object gets a list,
  // so package and storage size calls leave no trace in it.
  std::vector<std::string>* calls = nullptr;

  // Records the name before the look-up, so a call to an unknown method is listed too and then
  // throws.
  BridgeValue Call(std::string_view method, const std::vector<BridgeValue>& arguments) override {
    if (calls) calls->emplace_back(method);
    const auto found = methods.find(std::string(method));
    if (found == methods.end()) throw System::InvalidOperationException("no method " + std::string(method));
    return found->second(arguments);
  }
  BridgeValue Get(std::string_view field) override {
    const auto found = fields.find(std::string(field));
    if (found == fields.end()) throw System::InvalidOperationException("no field " + std::string(field));
    return found->second;
  }
};

class FakeBridge : public host::PhoneBridge {
 public:
  // Default member initializers have run before this body, so player, environment and version
  // already exist here. The lambdas hold shared pointers by value, which keeps the inner objects
  // alive after the locals go.
  FakeBridge() {
    auto info = std::make_shared<FakeObject>();
    info->fields["versionName"] = std::string("2.3.1");
    auto packages = std::make_shared<FakeObject>();
    // The checks run inside the fake, at the moment the utilities make the call. A missing
    // argument makes at() throw instead of failing an expectation.
    packages->methods["getPackageInfo"] = [info](const std::vector<BridgeValue>& args) -> BridgeValue {
      EXPECT_EQ(std::get<std::string>(args.at(0)), "org.example.game");
      EXPECT_EQ(std::get<int32_t>(args.at(1)), 0);
      return info;
    };
    auto activity = std::make_shared<FakeObject>();
    activity->methods["getPackageManager"] = [packages](const auto&) -> BridgeValue { return packages; };
    activity->methods["getPackageName"] = [](const auto&) -> BridgeValue { return std::string("org.example.game"); };
    player->fields["currentActivity"] = activity;

    const auto directory = [](std::string path) {
      auto dir = std::make_shared<FakeObject>();
      dir->methods["getPath"] = [path](const auto&) -> BridgeValue { return path; };
      return dir;
    };
    environment->calls = &calls;
    environment->fields["MEDIA_MOUNTED"] = std::string("mounted");
    // Captures this and reads storageState on each call, so a test can change the state after
    // construction. The environment object must therefore not be called once the bridge is gone.
    environment->methods["getExternalStorageState"] = [this](const auto&) -> BridgeValue { return storageState; };
    environment->methods["getExternalStorageDirectory"] = [dir = directory("/sdcard")](const auto&) -> BridgeValue {
      return dir;
    };
    environment->methods["getDataDirectory"] = [dir = directory("/data")](const auto&) -> BridgeValue { return dir; };
    version->fields["SDK_INT"] = int32_t{33};
  }

  std::shared_ptr<BridgeObject> FindClass(std::string_view name) override {
    if (name == "android.os.Environment") return environment;
    if (name == "android.os.Build$VERSION") return version;
    return nullptr;
  }
  std::shared_ptr<BridgeObject> PlayerClass() override { return player; }
  std::shared_ptr<BridgeObject> New(std::string_view name, const std::vector<BridgeValue>& args) override {
    if (name != "android.os.StatFs") return nullptr;
    // Keeps the path handed to the constructor, which is how a test learns which directory was
    // measured.
    statPath = std::get<std::string>(args.at(0));
    auto stat = std::make_shared<FakeObject>();
    // 4096 bytes times 1,000,000 blocks is 4,096,000,000, above the signed 32-bit maximum of
    // 2,147,483,647, so the factors have to be widened before they are multiplied.
    stat->methods["getBlockSize"] = [](const auto&) -> BridgeValue { return int32_t{4096}; };
    stat->methods["getAvailableBlocks"] = [](const auto&) -> BridgeValue { return int32_t{1000000}; };
    return stat;
  }

  std::shared_ptr<FakeObject> player = std::make_shared<FakeObject>();
  std::shared_ptr<FakeObject> environment = std::make_shared<FakeObject>();
  std::shared_ptr<FakeObject> version = std::make_shared<FakeObject>();
  std::string storageState = "mounted";
  std::string statPath;
  std::vector<std::string> calls;
};

class PlatformUtilsTest : public ::testing::Test {
 protected:
  PlatformUtilsTest() {
    host::PhoneBridge::SetCurrent(&bridge);
    PlatformUtilsManager::SetPlatformUtils(nullptr);
  }
  // Runs before the bridge member is destroyed, so the current bridge pointer is cleared while its
  // target still exists.
  ~PlatformUtilsTest() override {
    host::PhoneBridge::SetCurrent(nullptr);
    PlatformUtilsManager::SetPlatformUtils(nullptr);
  }
  FakeBridge bridge;
};

TEST_F(PlatformUtilsTest, AnswersThroughThePhoneBridge) {
  EXPECT_EQ(PlatformUtilsManager::GetAppID(), "");
  EXPECT_EQ(PlatformUtilsManager::GetBundleVersion(), "2.3.1");
  EXPECT_EQ(PlatformUtilsManager::GetBundleID(), "org.example.game");
  EXPECT_EQ(PlatformUtilsManager::GetDeviceType(), IPlatformUtils::DeviceType::Tablet);
  EXPECT_EQ(PlatformUtilsManager::GetFileSystemFreeSpace(), 4096000000LL);  // beyond 32 bits
  EXPECT_EQ(bridge.statPath, "/sdcard");
  // Compares the whole list, so it also shows that the data directory was not asked for while the
  // storage is mounted. It has to stand before the second free space query, which would add more
  // names.
  EXPECT_EQ(bridge.calls, (std::vector<std::string>{"getExternalStorageState", "getExternalStorageDirectory"}));
  bridge.storageState = "removed";
  PlatformUtilsManager::GetFileSystemFreeSpace();
  EXPECT_EQ(bridge.statPath, "/data");
  EXPECT_EQ(static_cast<AndroidPlatformUtils&>(PlatformUtilsManager::PlatformUtils()).AndroidAPILevel(), 33);
  EXPECT_FALSE(PlatformUtilsManager::IsAccessibilityEnabled());
  // Removes currentActivity, the first link in the chain to the package name.
  bridge.player->fields.clear();
  EXPECT_THROW(PlatformUtilsManager::GetBundleID(), System::InvalidOperationException);  // the bridge's error
}

// The kept implementation outlives the bridge it was made with: it answers through the
// bridge in use at each call, and a call without any fails as a bridge error.
TEST_F(PlatformUtilsTest, TheBridgeIsTheOneInUseAtEachCall) {
  // Held on the heap so that it can be destroyed in the middle of the test, while the
  // implementation created under it is kept.
  auto first = std::make_unique<FakeBridge>();
  host::PhoneBridge::SetCurrent(first.get());
  EXPECT_EQ(PlatformUtilsManager::GetBundleID(), "org.example.game");
  // The switch comes before the reset, so the current pointer does not dangle at any point.
  host::PhoneBridge::SetCurrent(&bridge);
  first.reset();
  EXPECT_EQ(PlatformUtilsManager::GetFileSystemFreeSpace(), 4096000000LL);
  EXPECT_EQ(bridge.statPath, "/sdcard");  // asked of the bridge in use, not the one it was made with
  host::PhoneBridge::SetCurrent(nullptr);
  EXPECT_THROW(PlatformUtilsManager::GetBundleID(), System::InvalidOperationException);
  EXPECT_THROW(PlatformUtilsManager::GetFileSystemFreeSpace(), System::InvalidOperationException);
}

std::string lastOpened;

TEST_F(PlatformUtilsTest, StorePageOpensOnlyForPackageNames) {
  host::UrlOpener::SetHandler([](const std::string& url) { lastOpened = url; });
  host::LogCapture log;
  PlatformUtilsManager::OpenAppInStore("org.example.game");
  EXPECT_EQ(lastOpened, "market://details?id=org.example.game");
  // Characters such as & and = would add parameters to the store address, so the text is refused:
  // an error is logged and the handler is not called. The empty name is refused the same way,
  // which makes two errors.
  PlatformUtilsManager::OpenAppInStore("x&referrer=evil");
  PlatformUtilsManager::OpenAppInStore("");
  EXPECT_EQ(lastOpened, "market://details?id=org.example.game");
  EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
  // The handler is set through a static function and would otherwise stay in place for later
  // tests.
  host::UrlOpener::SetHandler(nullptr);
}

// Uses no fixture, so no bridge is current; dropping the kept implementation first makes the next
// call choose again.
TEST(DesktopPlatformUtilsTest, WithoutABridgeTheDesktopAnswers) {
  PlatformUtilsManager::SetPlatformUtils(nullptr);
  EXPECT_EQ(PlatformUtilsManager::GetBundleVersion(), host::Application::Version());
  EXPECT_EQ(PlatformUtilsManager::GetBundleID(), host::Application::PackageId());
  EXPECT_GT(PlatformUtilsManager::GetFileSystemFreeSpace(), 0);
  PlatformUtilsManager::SetPlatformUtils(nullptr);
}

}  // namespace
}  // namespace Kovra::Utils::XPlatformUtils
