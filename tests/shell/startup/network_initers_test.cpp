/*
 * Checks how the network step starts a sign-in, asks it again at each online result and finally
 * stops listening to the connection checker. The tests call networkStatusUpdated themselves, so no
 * real request is involved, and they watch the number of starts, the log and the checker's
 * listener count. A fake sign-in gives exact control of when the answer comes, and the last test
 * uses the scripted services with the real components.
 */
#include <gtest/gtest.h>

#include "shell/startup/pg_initer_w_internet.h"
#include "foundation/log/jlog.h"
#include "foundation/net/internet_checker_by_url.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/schedule/scheduler.h"
#include "platform/game_services/scripted_game_services.h"
#include "services/sogan/sogan_initer.h"

namespace {

using Morvane::Library::Networking::InternetCheckerByUrl;

// A sign-in that cannot answer until `answersAfter` checks have asked it, and then
// answers with `initialised`.
class FakeSignIn : public host::Component, public I_IniterInternet {
 public:
  int answersAfter = 0;
  bool initialised = true;
  int starts = 0;
  int asked = 0;

  void Initialize() override { ++starts; }
  // Depends on how often CanAnswerNow was called, so it stays false until an answer has really
  // been given.
  bool IsInitialized() const override { return asked > answersAfter && initialised; }
  bool CanAnswerNow(bool& isInited) override {
    // With answersAfter at 3 the first three calls return false and leave isInited untouched; the
    // fourth one answers.
    if (++asked <= answersAfter) return false;
    isInited = initialised;
    return true;
  }
};

class NetworkInitersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JLogSettings settings;
    // The tests count and search Sogan log lines, so logging must be on for that channel.
    settings.ActiveLog = true;
    settings.Sogan = true;
    JLog::SetSettings(settings);
    host::SceneObject& object = scene.CreateObject("Network");
    checker = &scene.CreateObject("Checker", &object).AddComponent<InternetCheckerByUrl>();
    // Offline from the start: the first check reports at once, without any request.
    checker->reachability = [] { return host::NetworkReachability::NotReachable; };
    network = &object.AddComponent<PGIniterWInternet>();
    signIn = &scene.CreateObject("SignIn").AddComponent<FakeSignIn>();
  }
  // The log settings are static and would otherwise carry over into other tests.
  void TearDown() override { JLog::ResetSettings(); }

  size_t Listeners() const { return checker->ConnectionStateChecked.Count(); }

  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  InternetCheckerByUrl* checker = nullptr;
  PGIniterWInternet* network = nullptr;
  FakeSignIn* signIn = nullptr;
};

TEST_F(NetworkInitersTest, SignInAnsweringAfterTheThirdOnlineCheckIsLetGoAtTheFifth) {
  signIn->answersAfter = 3;
  network->soganIniter = signIn;
  host::LogCapture capture;
  network->Initialize();
  EXPECT_EQ(signIn->starts, 1) << "started at once, although offline";
  // Taken after Initialize, so the step's own listener is already included and its removal shows
  // as one less.
  const size_t listening = Listeners();

  network->networkStatusUpdated(false);  // offline results change nothing
  // Three online results meet a sign-in with no answer yet, and each one logs a line, which gives
  // the count of 3.
  for (int check = 1; check <= 3; ++check) network->networkStatusUpdated(true);
  EXPECT_EQ(capture.Count(host::LogLevel::Normal), 3u);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Sogan: SOGAN: Ho tentato di inizializzare + SignIn ("));
  EXPECT_FALSE(network->AllInitersInitialized());

  network->networkStatusUpdated(true);
  EXPECT_TRUE(network->AllInitersInitialized());
  // The fourth online result completes the step, but the listener is still there; it goes only
  // when a further result arrives.
  EXPECT_EQ(Listeners(), listening);
  network->networkStatusUpdated(false);
  EXPECT_EQ(Listeners(), listening - 1) << "the next result of any kind takes the listener off";
  EXPECT_EQ(signIn->starts, 1) << "never started twice";
}

TEST_F(NetworkInitersTest, InitialiserAnsweringNotInitialisedIsStartedAgainAtEachOnlineCheck) {
  signIn->initialised = false;
  network->soganIniter = signIn;
  network->Initialize();
  network->networkStatusUpdated(true);
  network->networkStatusUpdated(false);
  network->networkStatusUpdated(true);
  // One start comes from Initialize and one from each of the two online results; the offline
  // result between them adds none.
  EXPECT_EQ(signIn->starts, 3);
  EXPECT_FALSE(network->AllInitersInitialized());
}

TEST_F(NetworkInitersTest, MissingSignInIsReportedAndTheListenerLeavesAfterTwoOnlineResults) {
  host::LogCapture capture;
  network->Initialize();
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Attention, Sogan Initer is null and will not be initialized."));
  const size_t listening = Listeners();
  // With no sign-in set there is nothing to wait for, so the first online result completes the
  // step and the second removes the listener.
  network->networkStatusUpdated(true);
  EXPECT_TRUE(network->AllInitersInitialized());
  network->networkStatusUpdated(true);
  EXPECT_EQ(Listeners(), listening - 1);
}

// The pair the scene gives the step: the step starts the sign-in, which tries two seconds
// later, and the online checks after its answer let it go.
TEST_F(NetworkInitersTest, SceneSignInIsStartedByTheStepAndLetGoAfterItAnswers) {
  host::Scheduler scheduler{engine};
  platform::ScriptedGameServices services;
  host::SceneObject& object = scene.CreateObject("SoganIniter");
  // The Android component carries the services, while the step is given only the front component
  // on the same object.
  object.AddComponent<SoganIniter_Android>().services = &services;
  network->soganIniter = &object.AddComponent<SoganIniterMonos>();
  host::LogCapture capture;
  network->Initialize();
  EXPECT_FALSE(capture.Contains(host::LogLevel::Warning, "Attention, Sogan Initer is null"));
  // Just past the 2 s start delay, so exactly one attempt has gone out.
  engine.StepSeconds(2.1f);
  EXPECT_EQ(services.silentSignIns, 1);
  // An online result while the answer is outstanding must not start a second attempt; the count is
  // still 1 at the end.
  network->networkStatusUpdated(true);
  EXPECT_FALSE(network->AllInitersInitialized()) << "no answer yet";
  services.AnswerSignIn(true);
  network->networkStatusUpdated(true);
  EXPECT_TRUE(network->AllInitersInitialized());
  EXPECT_EQ(services.silentSignIns, 1);
  // Destroyed here because the component points at the local services, which go out of scope
  // before the fixture's scene.
  scene.DestroyImmediate(object);
}

}  // namespace
