/*
 * Tests the push manager against a scripted service that records what it is told. The manager is a
 * component that reaches the service through a shared pointer, set by the fixture around each
 * test. Each test calls Initialize, and the first one also checks what the manager reports before
 * that.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "platform/push/scripted_push_service.h"
#include "services/notifications/push_service_manager.h"

namespace {

class PushServiceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::UsePushService(&service); }
  // Cleared before the fixture's service is destroyed, so the shared pointer never outlives it.
  void TearDown() override { platform::UsePushService(nullptr); }

  PushServiceManager& Manager() { return engine.GetScene().CreateObject("Push").AddComponent<PushServiceManager>(); }

  host::Engine engine;
  platform::ScriptedPushService service;
};

TEST_F(PushServiceManagerTest, StatusIsZeroUntilStartedThenOnlyOneOrTwo) {
  PushServiceManager& manager = Manager();
  // A nonzero status, so that the 0 expected before Initialize cannot come from the service.
  service.permissionStatus = 2;
  EXPECT_EQ(manager.GetStatus(), 0) << "before Initialize, whatever the service says";
  manager.Initialize();
  EXPECT_TRUE(manager.IsInited());
  EXPECT_TRUE(service.started);
  EXPECT_FALSE(service.startedWithAutoPrompt) << "the service asks nothing of its own";
  // Only 1 and 2 pass through; values outside them, such as 3 and -1, are reported as 0.
  for (const auto& [status, expected] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}) {
    service.permissionStatus = status;
    EXPECT_EQ(manager.GetStatus(), expected) << status;
  }
}

TEST_F(PushServiceManagerTest, TheTestPushCarriesAHundredCoinsToThisDeviceOnly) {
  PushServiceManager& manager = Manager();
  manager.Initialize();
  // An empty token is what marks the device as unregistered here.
  service.pushToken.clear();
  manager.TestPushNotification();
  EXPECT_TRUE(service.posts.empty()) << "an unregistered device posts nothing";

  service.userId = "user-1";
  service.pushToken = "token-1";
  manager.TestPushNotification();
  ASSERT_EQ(service.posts.size(), 1u);
  const nlohmann::json& post = service.posts[0];
  EXPECT_EQ(post["data"]["currency"], "100");
  EXPECT_EQ(post["contents"]["en"], "Here 100 coins for you! Print for a new character now!");
  // The list holds this user's id and nothing else, which keeps the test push from reaching other
  // devices.
  EXPECT_EQ(post["include_player_ids"], nlohmann::json::array({"user-1"}));
  EXPECT_TRUE(post["send_after"].is_string());
}

TEST_F(PushServiceManagerTest, APushReceivedInFrontIsOnlyLoggedAndLetGo) {
  Manager().Initialize();
  // The push carries coins, yet it is completed at once and does not wait for them to be paid.
  service.ReceiveInForeground({"front-1", "title", "body", "Notification", {{"currency", "100"}}});
  EXPECT_EQ(service.completed, std::vector<std::string>{"front-1"});
}

}  // namespace
