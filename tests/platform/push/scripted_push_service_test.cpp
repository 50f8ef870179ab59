/*
 * Installs a scripted push service behind the global accessor, has it hand a push to the
 * registered handler without an engine, and checks that the desktop service returns once it is
 * removed.
 */
#include "platform/push/scripted_push_service.h"

#include <gtest/gtest.h>

#include "platform/push/desktop_push_service.h"

namespace platform {
namespace {

TEST(ScriptedPushServiceTest, StandsInForTheDesktopServiceUntilRemoved) {
  ScriptedPushService fake;
  UsePushService(&fake);
  std::string coins;
  PushService().SetOpenedHandler([&](const PushNotification& p) { coins = p.additionalData.at("currency"); });
  PushService().Start("app", false);
  fake.Open({"", "", "", "Notification", {{"currency", "100"}}});
  EXPECT_EQ(coins, "100");
  EXPECT_FALSE(fake.startedWithAutoPrompt);
  UsePushService(nullptr);
  EXPECT_NE(dynamic_cast<DesktopPushService*>(&PushService()), nullptr);
}

}  // namespace
}  // namespace platform
