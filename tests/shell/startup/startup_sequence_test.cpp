/*
 * Tests the start-up sequence: root's PGMetaIniter finds the initialisers on its children when it
 * is created and runs them by step, not by where they sit in the scene. StepRecorder children
 * write their step names to a log shared through the fixture, so a test adds its steps first,
 * calls Run once and then compares the log. The tracking tests either put a PGTrackingSystemIniter
 * into that sequence or call its Initialize directly, with fake adapters supplied through
 * makeAdapters. They touch state that outlives a test, the registered adapters and the build
 * state, which their fixture resets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "registry/pg_sig.h"
#include "shell/startup/pg_build_initier.h"
#include "shell/startup/pg_meta_initer.h"
#include "shell/startup/pg_tracking_system_initer.h"
#include "foundation/analytics/tracy.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/scene/scene_object.h"
#include "meta/video/rideo_provider.h"

namespace {

using Log = std::vector<std::string>;

// Takes one step of the sequence and writes it to the log, running an optional action.
class StepRecorder : public host::Component, public IStartupStep {
 public:
  StartupStep step = StartupStep::FrameSettings;
  // Borrowed from the fixture. It must be set before Initialize runs, which uses it without a null
  // check.
  Log* log = nullptr;
  std::function<void()> action;

  void Initialize() override {
    // Logged before the action runs, so a step whose action throws still appears in the log.
    log->push_back(std::string(StartupStepName(step)));
    if (action) action();
  }
  StartupStep Step() const override { return step; }
};

class StartupSequenceTest : public ::testing::Test {
 protected:
  // Initialisers go on children made before the root component, which runs the sequence
  // when it is created. They are placed out of order: the order comes from the steps.
  StepRecorder& Add(StartupStep step) {
    // The child has to hang under root, where the sequence looks for initialisers; its place among
    // the other children does not matter.
    StepRecorder& recorder = scene.CreateObject("initer", &root).AddComponent<StepRecorder>();
    recorder.step = step;
    recorder.log = &log;
    return recorder;
  }
  // Creating the component runs the whole sequence at once, so every Add, action and step setting
  // must come before this call.
  void Run() { root.AddComponent<PGMetaIniter>(); }

  // Declared before scene and root, which are references into it: members are initialised in
  // declaration order.
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  host::SceneObject& root = scene.CreateObject("Initers");
  Log log;
};

TEST_F(StartupSequenceTest, RegistriesComeFirstThenEveryStepInItsOrder) {
  host::LogCapture capture;
  // The list is shuffled on purpose: NetworkIniters is created first yet must be logged last, and
  // FrameSettings is created fourth yet must be logged first.
  for (StartupStep step : {StartupStep::NetworkIniters, StartupStep::Analytics, StartupStep::SaveRegion,
                           StartupStep::FrameSettings, StartupStep::BuildState, StartupStep::Models,
                           StartupStep::AnimationWaits, StartupStep::SoundVolumeStates}) {
    StepRecorder& recorder = Add(step);
    if (step == StartupStep::FrameSettings) {
      // The command registry is forced before any initialiser, so its test command hears.
      recorder.action = [&] { pgSIG::Mix().TestSignal.Fire(5); };
    }
  }
  Run();
  EXPECT_EQ(log, (Log{"frame settings", "save region", "sound volume states", "models", "build state",
                      "analytics", "animation waits", "network initialisers"}));
  // Shows that the signal fired with 5 inside the very first step already had a listener.
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Command: 5"));
  EXPECT_TRUE(RideoProvider::Instance().IsInitialized()) << "the last step";
  EXPECT_EQ(capture.Count(host::LogLevel::Error), 0u);
}

TEST_F(StartupSequenceTest, FailingOrMissingStepIsLoggedAndTheRestStillRuns) {
  host::LogCapture capture;
  Add(StartupStep::FrameSettings);
  // The exception must stop at this step: its text ends up in the error entry, and the two later
  // steps still run.
  Add(StartupStep::Analytics).action = [] { throw std::runtime_error("adapter refused the session"); };
  Add(StartupStep::AnimationWaits);
  Add(StartupStep::NetworkIniters);
  Run();
  EXPECT_EQ(log, (Log{"frame settings", "analytics", "animation waits", "network initialisers"}));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "'analytics' failed: adapter refused the session"));
  // Models was never added. A step without an initialiser gives a warning rather than an error,
  // and the sequence goes on.
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "no initialiser for the models step"));
}

// An analytics service that fails as soon as its session starts.
class RefusingAdapter : public Morvane::Library::AnalyticsAdapterBase {
 public:
  RefusingAdapter() : AnalyticsAdapterBase(Morvane::Library::Analyter::EngineAnalytics) {}
  void StartSession() override { throw std::runtime_error("no analytics today"); }
};

// A recording analytics service.
class SessionRecorder : public Morvane::Library::AnalyticsAdapterBase {
 public:
  SessionRecorder() : AnalyticsAdapterBase(Morvane::Library::Analyter::EngineAnalytics) {}
  void LogEvent(std::string_view eventId) override { events.emplace_back(eventId); }
  std::vector<std::string> events;
};

// Resets what the tracking tests change outside their own scene, so that neither adapters nor a
// build state reach the next test.
class TrackingTest : public StartupSequenceTest {
 protected:
  void TearDown() override {
    Morvane::Library::Tracy::UnregisterAll();
    PGBuildInitier::StateOfBuild = kDefaultBuildState;
  }
};

TEST_F(TrackingTest, FailingAnalyticsLeavesTheAnimationWaitsDeclared) {
  host::LogCapture capture;
  auto& tracking = scene.CreateObject("tracking", &root).AddComponent<PGTrackingSystemIniter>();
  // Set before Run, because the sequence calls Initialize on this component, which asks
  // makeAdapters for its adapters.
  tracking.makeAdapters = [] {
    return std::vector<std::shared_ptr<Morvane::Library::IAnalyticsAdapter>>{std::make_shared<RefusingAdapter>()};
  };
  Add(StartupStep::AnimationWaits);
  Run();
  // Only StepRecorder writes to the log, so the tracking step leaves no entry; the one entry
  // proves that the sequence went past the throwing StartSession.
  EXPECT_EQ(log, (Log{"animation waits"}));
}

TEST_F(TrackingTest, SessionStartsUnderTheApplicationIdOfTheBuildState) {
  struct Case {
    BuildState state;
    const char* appId;
  };
  // Four states map to three ids: DevTrackSimulateProduction still uses the development id, not
  // the production one.
  for (const Case& c : {Case{BuildState::Development, "dev"}, Case{BuildState::DevTrackSimulateProduction, "dev"},
                        Case{BuildState::Beta, "beta"}, Case{BuildState::Production, "production"}}) {
    SCOPED_TRACE(c.appId);
    auto recorder = std::make_shared<SessionRecorder>();
    // Created outside root and initialised by hand below, so the sequence plays no part in this
    // test.
    auto& tracking = scene.CreateObject("tracking").AddComponent<PGTrackingSystemIniter>();
    tracking.AppId_DEV = "dev";
    tracking.AppId_BETA = "beta";
    tracking.AppId_PRODUCTION = "production";
    // Captures the shared pointer by value, so the function keeps its recorder alive even after
    // this loop pass has ended.
    tracking.makeAdapters = [recorder] {
      return std::vector<std::shared_ptr<Morvane::Library::IAnalyticsAdapter>>{recorder};
    };
    // The build state is static and is read during Initialize, so it must be set before that call.
    PGBuildInitier::StateOfBuild = c.state;
    host::LogCapture capture;
    tracking.Initialize();
    // Exactly one event is expected, and its id is the application id itself.
    EXPECT_EQ(recorder->events, std::vector<std::string>{c.appId});
    // TearDown runs only once, after the last case, so each case drops its own adapter here.
    Morvane::Library::Tracy::UnregisterAll();
  }
}

TEST_F(TrackingTest, AnInitialisationAgainReplacesTheEarlierAdapters) {
  auto first = std::make_shared<SessionRecorder>();
  auto second = std::make_shared<SessionRecorder>();
  auto& tracking = scene.CreateObject("tracking").AddComponent<PGTrackingSystemIniter>();
  tracking.makeAdapters = [&first] {
    return std::vector<std::shared_ptr<Morvane::Library::IAnalyticsAdapter>>{first};
  };
  tracking.Initialize();
  tracking.makeAdapters = [&second] {
    return std::vector<std::shared_ptr<Morvane::Library::IAnalyticsAdapter>>{second};
  };
  tracking.Initialize();
  // One adapter after two initialisations: the second call replaces the first set instead of
  // adding to it.
  EXPECT_EQ(Morvane::Library::Tracy::AdapterCount(), 1u);
  EXPECT_EQ(first->events.size(), 1u) << "the earlier session hears nothing of the new one";
  EXPECT_EQ(second->events.size(), 1u);
}

TEST_F(TrackingTest, ApplicationIdsComeFromTheirSetting) {
  auto& shipped = scene.CreateObject("tracking").AddComponent<PGTrackingSystemIniter>();
  // With no override in place, the three ids hold these Italian placeholder texts.
  EXPECT_EQ(shipped.AppId_DEV, "Inserire id dev dell'app android qui");
  EXPECT_EQ(shipped.AppId_BETA, "Inserire id beta dell'app android qui");
  EXPECT_EQ(shipped.AppId_PRODUCTION, "Inserire id production dell'app android qui");

  // The override must be in place before the component is created and can be cleared right after,
  // since the ids are taken at creation. It covers three cases: a text is used, the number 7 gives
  // an empty id, and the absent production key leaves the placeholder.
  ASSERT_TRUE(host::Resources::SetJsonOverride(PGTrackingSystemIniter::SettingsResource,
                                               nlohmann::json{{"AppId_BETA", "beta-of-this-build"}, {"AppId_DEV", 7}}));
  auto& configured = scene.CreateObject("tracking").AddComponent<PGTrackingSystemIniter>();
  host::Resources::ClearJsonOverrides();
  EXPECT_EQ(configured.AppId_BETA, "beta-of-this-build");
  EXPECT_EQ(configured.AppId_DEV, "") << "an id that is not a text is not taken";
  EXPECT_EQ(configured.AppId_PRODUCTION, "Inserire id production dell'app android qui");
}

TEST_F(TrackingTest, UnknownBuildStateFailsWithItsNumber) {
  auto& tracking = scene.CreateObject("tracking").AddComponent<PGTrackingSystemIniter>();
  try {
    // 7 is no named state, so the lookup must throw rather than return some id; FAIL is reached
    // only if it does not.
    tracking.AppIdFor(static_cast<BuildState>(7));
    FAIL() << "no application id for an unknown state";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(),
                 "PGTrackingIniter: non so che AppId settare per il Build State 7\nProbabilmente manca un case allo switch");
  }
}

}  // namespace
