/*
 * Exercises the cross-promotion front in both directions, reading most results from captured log
 * lines. Outgoing calls (show, track, hide) are held until the next frame and then logged, so the
 * tests step the engine before looking for them. Incoming plugin messages go through
 * ReceiveMessage, which raises a static event for each known name; the demo component listens to
 * those events from its start until it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log/log.h"
#include "host/util/delegate.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "meta/crosspromo/crv_cross_promo_base.h"
#include "meta/crosspromo/crv_demo.h"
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
  // Both calls must give the same pointer, so repeated use does not create further listeners.
  EXPECT_EQ(CRVCrossPromoBase::instance(), CRVCrossPromoBase::instance());
  EXPECT_TRUE(CRVCrossPromoBase::instance()->Object().IsPersistent());
}

TEST_F(CrossPromoTest, OnlyTheEightMessagesOfThePluginRaiseTheirEvents) {
  std::string opened;
  // The same delegate value is kept for Remove below. The event is static and the callable writes
  // to a local string, so a listener left registered would write to a dead object in later tests.
  const auto listener =
      host::Delegate<void(const std::string&)>::FromCallable(this, &opened, [&opened](const std::string& id) { opened = id; });
  CRVCrossPromoBase::OnDidOpenStoreForAppWithId.Add(listener);
  host::LogCapture capture;
  CRVCrossPromoBase::instance()->ReceiveMessage("callbackDidOpenStoreForAppWithId", "app.7");
  CRVCrossPromoBase::instance()->ReceiveMessage("Quit", "now");
  // The unknown name raises no event here, so the value from the first message is still in place.
  EXPECT_EQ(opened, "app.7");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "unknown message Quit"));
  CRVCrossPromoBase::OnDidOpenStoreForAppWithId.Remove(listener);
}

// Every message of the plugin, with the demo's log line for it.
std::vector<std::string> SendAllMessages() {
  CRVCrossPromoBase& front = *CRVCrossPromoBase::instance();
  front.ReceiveMessage("callbackDidLoadCrossPromo", "loaded");
  front.ReceiveMessage("callbackDidFailToLoadWithError", "e1");
  front.ReceiveMessage("callbackDidClose", "closed");
  front.ReceiveMessage("callbackDidOpenStoreForAppWithId", "app.7");
  front.ReceiveMessage("callbackDidCloseStore", "store closed");
  front.ReceiveMessage("callbackDidCallAction", "https://example.org/a");
  front.ReceiveMessage("callbackDidTrackInstall", "tracked");
  front.ReceiveMessage("callbackDidFailToTrackInstall", "e2");
  // The lines stand in sending order, since the caller compares whole lists. Four messages log
  // their argument (the two errors, the app id and the URL); the other four drop it, so "loaded"
  // or "closed" never appears.
  return {"Did load", "OnDidFailToLoad e1", "OnDidClose", "OnDidOpenStoreForAppWithId app.7", "OnDidCloseStore",
          "OnDidCallActionWithUrl https://example.org/a", "OnDidTrackInstall", "OnDidFailToTrackInstall e2"};
}

std::vector<std::string> Lines(const host::LogCapture& capture) {
  std::vector<std::string> lines;
  for (const host::LogEntry& entry : capture.Entries()) lines.push_back(entry.message);
  return lines;
}

TEST_F(CrossPromoTest, TheDemoLogsEachAnswerOnceFromItsStartUntilItIsGone) {
  host::SceneObject& object = engine.GetScene().CreateObject("CRVDemo");
  object.AddComponent<CRVDemo>();
  {
    // Each capture lives in its own block, so the lines of one stage cannot count towards the
    // next.
    host::LogCapture capture;
    SendAllMessages();
    EXPECT_TRUE(capture.Entries().empty()) << "nothing before the demo starts";
  }
  engine.StepFrame(0.02f);
  {
    host::LogCapture capture;
    const std::vector<std::string> expected = SendAllMessages();
    // Comparing the full list, not searching it, also catches a line logged twice, as a double
    // subscription would cause.
    EXPECT_EQ(Lines(capture), expected);
  }
  engine.GetScene().Destroy(object);
  // Destroy is followed by a frame before the check, giving the removal time to take effect and
  // the demo to drop its listeners.
  engine.StepFrame(0.02f);
  host::LogCapture capture;
  SendAllMessages();
  EXPECT_TRUE(capture.Entries().empty()) << "a destroyed demo is not called";
}

TEST_F(CrossPromoTest, TheDemoButtonsShowTrackAndShowThenHideTenSecondsLater) {
  auto& demo = engine.GetScene().CreateObject("CRVDemo").AddComponent<CRVDemo>();
  const std::string id(CRVCrossPromoBase::PlaceholderBundleId);
  host::LogCapture capture;
  demo.onShowButton();
  demo.onTrackButton();
  engine.StepFrame(0.02f);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Cross-promotion: Show " + id));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Cross-promotion: Track " + id));

  // Without this the Show line from the first button would satisfy the check below by itself.
  capture.Clear();
  demo.onShowAndHideDelayed();
  engine.StepFrame(0.02f);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Cross-promotion: Show " + id));
  // The two steps bracket the delay: with ten seconds, 0.02 + 9.9 gives 9.92 s and no Hide yet,
  // and another 0.2 gives 10.12 s, which leaves room for the frame by which the call itself is
  // held back.
  engine.StepSeconds(CRVDemo::HideDelaySeconds - 0.1f);
  EXPECT_FALSE(capture.Contains(host::LogLevel::Normal, "Cross-promotion: Hide"));
  engine.StepSeconds(0.2f);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Cross-promotion: Hide"));
}

}  // namespace
