/*
 * Checks that opening an address is logged while no handler is set and handed to the handler once
 * there is one, and that no phone bridge exists by default.
 */
#include <string>

#include <gtest/gtest.h>

#include "host/device/phone_bridge.h"
#include "host/log/log.h"

namespace host {
namespace {

std::string opened;

TEST(UrlOpenerTest, LogsWithoutAHandlerAndHandsTheAddressToOne) {
  LogCapture log;
  UrlOpener::Open("https://example.invalid/a");
  EXPECT_TRUE(log.Contains(LogLevel::Normal, "Open address: https://example.invalid/a"));
  UrlOpener::SetHandler([](const std::string& url) { opened = url; });
  UrlOpener::Open("market://details?id=x");
  // The handler is static, so it is removed again before the test ends.
  UrlOpener::SetHandler(nullptr);
  EXPECT_EQ(opened, "market://details?id=x");
}

TEST(PhoneBridgeTest, NoneOnTheDesktopUntilOneIsSet) {
  EXPECT_EQ(PhoneBridge::Current(), nullptr);
}

}  // namespace
}  // namespace host
