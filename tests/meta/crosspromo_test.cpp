#include <gtest/gtest.h>

#include <string>

#include "host/log/log.h"
#include "host/util/delegate.h"
#include "meta/crosspromo/crv_cross_promo_base.h"
#include "tests/characters/economy_fixture.h"

namespace {

class CrossPromoTest : public EconomyFixture {};

TEST_F(CrossPromoTest, CallsRunAFrameLaterOnOneListenerAndAreOnlyLoggedOffThePhone) {
  host::LogCapture capture;
  CRVCrossPromoBase::Show("com.publisher.placeholder");
  CRVCrossPromoBase::Track("com.publisher.placeholder");
  CRVCrossPromoBase::Hide();
  EXPECT_FALSE(capture.Contains(host::LogLevel::Normal, "Cross-promotion: Show"));
  engine.StepFrame(0.02f);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Cross-promotion: Show com.publisher.placeholder"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Cross-promotion: Track com.publisher.placeholder"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Cross-promotion: Hide"));
  EXPECT_EQ(CRVCrossPromoBase::instance(), CRVCrossPromoBase::instance());
  EXPECT_TRUE(CRVCrossPromoBase::instance()->Object().IsPersistent());
}

TEST_F(CrossPromoTest, OnlyTheEightMessagesOfThePluginRaiseTheirEvents) {
  std::string opened;
  const auto listener =
      host::Delegate<void(const std::string&)>::FromCallable(this, &opened, [&opened](const std::string& id) { opened = id; });
  CRVCrossPromoBase::OnDidOpenStoreForAppWithId.Add(listener);
  host::LogCapture capture;
  CRVCrossPromoBase::instance()->ReceiveMessage("callbackDidOpenStoreForAppWithId", "app.7");
  CRVCrossPromoBase::instance()->ReceiveMessage("Quit", "now");
  EXPECT_EQ(opened, "app.7");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "unknown message Quit"));
  CRVCrossPromoBase::OnDidOpenStoreForAppWithId.Remove(listener);
}

}  // namespace
