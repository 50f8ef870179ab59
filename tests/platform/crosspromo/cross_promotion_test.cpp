/*
 * Drives RecordingCrossPromotion from both sides: calls going out are recorded and logged, and
 * messages coming back go to a handler together with the listener name set last.
 */
#include "platform/crosspromo/cross_promotion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log/log.h"

namespace platform {
namespace {

using Call = RecordingCrossPromotion::Call;

TEST(CrossPromotionTest, CallsAreLoggedAndListedInOrder) {
  host::LogCapture capture;
  RecordingCrossPromotion plugin;
  plugin.SetListenerObjectName("~CRVCrossPromo");
  plugin.Show("org.example.other");
  plugin.SetListenerObjectName("~CRVCrossPromo");
  plugin.Hide();
  // The repeated SetListenerObjectName must appear twice, since the list keeps each call and does
  // not merge equal ones.
  EXPECT_EQ(plugin.Calls(), (std::vector<Call>{{"SetListenerObjectName", {"~CRVCrossPromo"}},
                                               {"Show", {"org.example.other"}},
                                               {"SetListenerObjectName", {"~CRVCrossPromo"}},
                                               {"Hide", {}}}));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Show(org.example.other)"));
}

TEST(CrossPromotionTest, AnswersGoToTheListenerNamedLast) {
  RecordingCrossPromotion plugin;
  std::vector<std::string> heard;
  EXPECT_FALSE(plugin.SendMessage("callbackDidLoadCrossPromo", "")) << "no handler yet";
  plugin.SetMessageHandler([&](const std::string& listener, const std::string& method, const std::string& text) {
    heard.push_back(listener + "." + method + ":" + text);
  });
  // A handler alone is not enough: SendMessage reports false until a listener is named as well.
  EXPECT_FALSE(plugin.SendMessage("callbackDidLoadCrossPromo", "")) << "no listener named yet";
  plugin.SetListenerObjectName("~CRVCrossPromo");
  EXPECT_TRUE(plugin.SendMessage("callbackDidFailToLoadWithError", "offline"));
  // Comparing the whole list also proves that the two refused messages were dropped, not queued
  // for later delivery.
  EXPECT_EQ(heard, std::vector<std::string>{"~CRVCrossPromo.callbackDidFailToLoadWithError:offline"});
}

}  // namespace
}  // namespace platform
