/*
 * Drives sign-in and score reporting with scripted game services, which count requests and answer
 * only when a test tells them to. Time moves only through the engine, so each delay and retry can
 * be checked just before and just after it is due. Sign-in success releases a waiting score, and
 * the submit events decide whether the next report, a retry or nothing follows.
 */
#include <gtest/gtest.h>

#include "registry/pg_sig.h"
#include "host/engine/engine.h"
#include "host/schedule/scheduler.h"
#include "platform/game_services/scripted_game_services.h"
#include "services/sogan/sogan_ids.h"
#include "services/sogan/sogan_initer.h"
#include "services/sogan/sogan_requests_manager.h"

namespace {

class SoganTest : public ::testing::Test {
 protected:
  // The object is switched off before the component is added, so the services pointer is in place
  // before the component first becomes active. The test switches the object on when it is ready.
  template <class T>
  T& Dormant(const char* name) {
    host::SceneObject& object = engine.GetScene().CreateObject(name);
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    component.services = &services;
    return component;
  }

  // Outlives the engine: the components let go of its events when they are destroyed.
  platform::ScriptedGameServices services;
  host::Engine engine;
  host::Scheduler scheduler{engine};
};

TEST_F(SoganTest, SignInIsTriedAfterTheDelayAndAgainOnlyWithinTheAllowedAttempts) {
  // One allowed attempt checks that a failure is final; three check that the retries stop at the
  // limit.
  struct Case {
    int maxAttempts;
    int expectedAttempts;
  };
  for (const Case c : {Case{1, 1}, Case{3, 3}}) {
    platform::ScriptedGameServices fresh;
    host::SceneObject& object = engine.GetScene().CreateObject("Sogan");
    auto& initer = object.AddComponent<SoganIniter_Android>();
    initer.services = &fresh;
    initer.maxNumbersOfInits = c.maxAttempts;
    auto& front = object.AddComponent<SoganIniterMonos>();
    front.Initialize();
    bool inited = true;
    EXPECT_FALSE(front.CanAnswerNow(inited));
    // Just short of the 2 s start delay, so no request may have gone out yet.
    engine.StepSeconds(1.9f);
    EXPECT_EQ(fresh.silentSignIns, 0);
    // Attempt n+1 comes 2 s x n after the n-th failure.
    for (int attempt = 1; attempt <= c.maxAttempts + 1; ++attempt) {
      // With three attempts the steps are 2.2, 4.2, 6.2 and 8.2 s. The waits of 2 s and 4 s after
      // the first two failures fit in the second and third steps, and the extra fourth step would
      // expose an attempt beyond the limit.
      engine.StepSeconds(2.0f * static_cast<float>(attempt) + 0.2f);
      fresh.AnswerSignIn(false);
    }
    EXPECT_EQ(fresh.silentSignIns, c.expectedAttempts) << c.maxAttempts;
    EXPECT_TRUE(front.CanAnswerNow(inited));
    EXPECT_TRUE(inited) << "a failed attempt counts as answered";
    // The component points at the local services, so it has to go before they leave scope at the
    // end of the pass.
    engine.GetScene().DestroyImmediate(object);
  }
}

// The initialiser of another target: it never signs in, and says so at once.
TEST_F(SoganTest, TheIosIniterNeverSignsIn) {
  host::SceneObject& object = engine.GetScene().CreateObject("Sogan iOS");
  auto& initer = object.AddComponent<SoganIniter_iOS>();
  EXPECT_EQ(initer.delay4Init, 1.0f);
  // The second round shows that initialising again does not change the answer. Each round waits
  // three times the delay, so a late sign-in would have had time to show.
  for (int round = 0; round < 2; ++round) {
    initer.Initialize();
    engine.StepSeconds(initer.delay4Init * 3);
    EXPECT_FALSE(initer.IsInitialized()) << round;
    // Starts as true so that the false below can only have been written by the call.
    bool inited = true;
    EXPECT_TRUE(initer.CanAnswerNow(inited)) << round;
    EXPECT_FALSE(inited) << round;
  }
}

TEST_F(SoganTest, ScoresWaitForTheSignInAndGoOneAtATimeHighestPending) {
  auto& manager = Dormant<SoganRequestsManager>("Requests");
  manager.Object().SetActive(true);
  // This score arrives before the sign-in and must be kept, because the sign-in below sends it
  // without another game ending.
  pgSIG::GP().GpSessionEnded.Fire(GpSessionEndedSignal{{}, 5, 5});
  EXPECT_TRUE(services.submissions.empty()) << "not signed in";

  services.SilentSignIn();
  services.AnswerSignIn(true);
  ASSERT_EQ(services.submissions.size(), 1u);
  EXPECT_EQ(services.submissions[0].score, 5);
  EXPECT_EQ(services.submissions[0].leaderboardId, SoganIDs::LeaderBs::HighestScore());
  EXPECT_EQ(services.submissions[0].tag, "");

  // Two games end while the first report is out: one more report, with the higher score.
  pgSIG::GP().GpSessionEnded.Fire(GpSessionEndedSignal{{}, 9, 9});
  pgSIG::GP().GpSessionEnded.Fire(GpSessionEndedSignal{{}, 2, 9});
  EXPECT_EQ(services.submissions.size(), 1u);
  // Success is raised by hand; it frees the manager to send the waiting 9, and the second success
  // finds nothing left to send.
  services.SubmitSucceeded.Raise(SoganIDs::LeaderBs::HighestScore(), {});
  ASSERT_EQ(services.submissions.size(), 2u);
  EXPECT_EQ(services.submissions[1].score, 9);
  services.SubmitSucceeded.Raise(SoganIDs::LeaderBs::HighestScore(), {});
  EXPECT_EQ(services.submissions.size(), 2u);
  // Minus one means that no score is waiting.
  EXPECT_EQ(manager.PendingScore(), -1);
}

TEST_F(SoganTest, FailingReportsBackOffAndStop) {
  services.signedIn = true;
  auto& manager = Dormant<SoganRequestsManager>("Requests");
  manager.Object().SetActive(true);
  pgSIG::GP().GpSessionEnded.Fire(GpSessionEndedSignal{{}, 4, 4});
  ASSERT_EQ(services.submissions.size(), 1u);
  services.SubmitFailed.Raise(SoganIDs::LeaderBs::HighestScore(), "offline");
  // At 0.3 s the retry is not yet due; the next step makes it 0.6 s, past the 0.5 s delay.
  engine.StepSeconds(0.3f);
  EXPECT_EQ(services.submissions.size(), 1u);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(services.submissions.size(), 2u) << "first retry after 0.5 s";
  // Each round waits a second longer than the longest delay, so a retry that is still allowed goes
  // out before the next failure. The total is then the first report plus MaxRetries.
  for (int i = 0; i < 40; ++i) {
    services.SubmitFailed.Raise(SoganIDs::LeaderBs::HighestScore(), "offline");
    engine.StepSeconds(SoganRequestsManager::MaxRetryDelay + 1.0f);
  }
  EXPECT_EQ(services.submissions.size(), static_cast<size_t>(SoganRequestsManager::MaxRetries + 1));
  // The next game starts afresh.
  pgSIG::GP().GpSessionEnded.Fire(GpSessionEndedSignal{{}, 1, 4});
  EXPECT_EQ(services.submissions.size(), static_cast<size_t>(SoganRequestsManager::MaxRetries + 2));
  EXPECT_EQ(services.submissions.back().score, 4) << "the higher pending score";
}

}  // namespace
