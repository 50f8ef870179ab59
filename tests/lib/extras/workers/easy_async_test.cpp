#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/extras/workers/easy_async.h"
#include "tests/support/wait_until.h"

namespace Morvane::Library::EasyAsync {
namespace {

class EasyAsyncTest : public ::testing::Test {
 protected:
  // Steps frames until the condition holds; a real-time limit keeps a fault from hanging.
  template <class Condition>
  bool PumpUntil(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + test_support::kPatience;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine_.StepFrame();
      std::this_thread::yield();
    }
    return true;
  }
  static void WaitFor(const std::atomic<bool>& flag) {
    while (!flag.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  host::Engine engine_;
};

TEST_F(EasyAsyncTest, CompletionCallbackRunsOnTheMainThreadAfterTheOperation) {
  std::atomic<bool> worked{false};
  std::thread::id workerThread;
  std::thread::id callbackThread;
  EasyAsync::StartAsyncOperation(
      [&] {
        workerThread = std::this_thread::get_id();
        worked = true;
      },
      [&] { callbackThread = std::this_thread::get_id(); });
  ASSERT_NE(engine_.GetScene().FindObjectByName(EasyAsync::EASY_ASYNC_GO_NAME), nullptr);
  WaitFor(worked);
  ASSERT_TRUE(PumpUntil([&] { return callbackThread != std::thread::id{}; }));
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_NE(workerThread, std::this_thread::get_id());

  std::atomic<bool> quiet{false};
  EasyAsync::StartAsyncOperation([&] { quiet = true; });
  WaitFor(quiet);
  ASSERT_TRUE(PumpUntil([] { return EasyAsync::RunningOperations() == 0; }));
  EXPECT_EQ(SyncDispatcher::DispatchQueued(), 0u);
}

TEST_F(EasyAsyncTest, SetCallsEachCompletionThenTheFinalCallbackOnce) {
  std::vector<std::string> calls;
  auto set = EasyAsync::AsyncOperationSet();
  for (int i = 0; i < 3; ++i) {
    set->AddAsyncOperation([i] { EasyAsync::Wait(0.01f * static_cast<float>(i)); },
                           [&calls, i] { calls.push_back("op" + std::to_string(i)); });
  }
  set->StartAllOperations([&] { calls.push_back("final"); });
  EXPECT_THROW(
      {
        try {
          set->StartAllOperations({});
        } catch (const System::InvalidOperationException& e) {
          EXPECT_STREQ(e.what(), "Operation set already started!");
          throw;
        }
      },
      System::InvalidOperationException);
  ASSERT_TRUE(PumpUntil([&] { return calls.size() == 4; }));
  EXPECT_EQ(calls.back(), "final");
  engine_.StepFrames(3);
  EXPECT_EQ(calls.size(), 4u);
}

// Every throw is a failure: with a message, with an empty one, or of no exception type.
TEST_F(EasyAsyncTest, AFailedOperationIsReportedOnceAndItsSetNeverFinishes) {
  const std::vector<std::pair<std::string, std::function<void()>>> throwers{
      {"disk on fire", [] { throw std::runtime_error("disk on fire"); }},
      {"an action failed", [] { throw std::runtime_error(""); }},
      {"unknown error", [] { throw 7; }},
  };
  for (const auto& [reported, thrower] : throwers) {
    SCOPED_TRACE(reported);
    host::LogCapture log;
    bool finished = false;
    bool otherCompleted = false;
    auto set = EasyAsync::AsyncOperationSet();
    set->AddAsyncOperation(thrower, [&] { finished = true; }).AddAsyncOperation([] {}, [&] { otherCompleted = true; });
    set->StartAllOperations([&] { finished = true; });
    ASSERT_TRUE(PumpUntil([&] { return otherCompleted && EasyAsync::RunningOperations() == 0; }));
    engine_.StepFrames(3);
    EXPECT_FALSE(finished);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, reported));

    // A main-thread action that throws ends the frame's draining; the ones behind it run
    // next frame.
    std::vector<int> order;
    SyncDispatcher::Dispatch(thrower);
    SyncDispatcher::Dispatch([&] { order.push_back(2); });
    EXPECT_EQ(SyncDispatcher::DispatchQueued(), 1u);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
    EXPECT_EQ(SyncDispatcher::DispatchQueued(), 1u);
    EXPECT_EQ(order, std::vector<int>{2});
  }
}

TEST_F(EasyAsyncTest, ActionsFromOneThreadRunInOrderAndWaitingWorksFromBothSides) {
  std::vector<int> order;
  std::atomic<bool> queued{false};
  std::atomic<bool> released{false};
  EasyAsync::StartAsyncOperation([&] {
    for (int i = 1; i <= 3; ++i) EasyAsync::SyncOperation([&order, i] { order.push_back(i); });
    queued = true;
    EasyAsync::WaitForSyncOperation([&] { order.push_back(4); });
    released = true;
  });
  WaitFor(queued);
  ASSERT_TRUE(PumpUntil([&] { return released.load(); }));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));

  bool ranInline = false;
  EasyAsync::WaitForSyncOperation([&] { ranInline = true; });
  EXPECT_TRUE(ranInline);
}

TEST_F(EasyAsyncTest, WaitingOperationsDoNotStarveTheOnesBehindThem) {
  // Many waiting operations: the operation that ends the waits still gets its thread.
  std::atomic<bool> go{false};
  std::atomic<int> finished{0};
  for (int i = 0; i < 12; ++i) {
    EasyAsync::StartAsyncOperation([&] {
      while (!go.load()) EasyAsync::Wait(0.001f);
      ++finished;
    });
  }
  EasyAsync::StartAsyncOperation([&] { go = true; });
  const auto end = std::chrono::steady_clock::now() + test_support::kPatience;
  while (finished.load() < 12 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(finished.load(), 12);
}

// A final callback that throws is reported like any main-thread action's failure; the
// process goes on.
TEST_F(EasyAsyncTest, AThrowingFinalCallbackIsReportedNotFatal) {
  host::LogCapture log;
  bool completed = false;
  auto set = EasyAsync::AsyncOperationSet();
  set->AddAsyncOperation([] {}, [&] { completed = true; });
  set->StartAllOperations([] { throw std::runtime_error("final went wrong"); });
  ASSERT_TRUE(PumpUntil([] { return EasyAsync::RunningOperations() == 0; }));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "final went wrong"));
}

// Operations that wait for each other all run: six meet at one rendezvous.
TEST_F(EasyAsyncTest, OperationsThatWaitForEachOtherAllRun) {
  constexpr int kParties = 6;
  std::atomic<int> arrived{0};
  std::atomic<int> met{0};
  auto set = EasyAsync::AsyncOperationSet();
  for (int i = 0; i < kParties; ++i) {
    set->AddAsyncOperation([&] {
      ++arrived;
      const auto end = std::chrono::steady_clock::now() + test_support::kPatience;
      while (arrived.load() < kParties && std::chrono::steady_clock::now() < end) std::this_thread::yield();
      if (arrived.load() == kParties) ++met;
    });
  }
  bool finished = false;
  set->StartAllOperations([&] { finished = true; });
  ASSERT_TRUE(PumpUntil([&] { return finished; }));
  EXPECT_EQ(met.load(), kParties);
}

// In a process where nothing has made the dispatcher yet, the main thread's first wait
// runs the action at once instead of waiting for a dispatcher that it alone would make.
TEST(EasyAsyncFirstUse, AFirstWaitOnTheMainThreadRunsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(10);  // a wait that never ends fails as a signal, not a hang
        host::Engine engine;
        bool ran = false;
        EasyAsync::WaitForSyncOperation([&] { ran = true; });
        std::exit(ran ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// What an operation captured may start another operation when it is destroyed, on the
// worker's thread as it ends, while the main thread starts operations too: nobody may wait
// for a thread while holding what that thread needs to end.
TEST(EasyAsyncEnding, CapturedStateThatStartsAnOperationAsItGoesDoesNotHang) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(10);  // a hang fails as a signal
        host::Engine engine;
        static std::atomic<int> startedByDestructor{0};
        struct StartsAnotherWhenDestroyed {
          ~StartsAnotherWhenDestroyed() {
            EasyAsync::StartAsyncOperation([] { ++startedByDestructor; });
          }
        };
        constexpr int kRounds = 20;
        for (int round = 0; round < kRounds; ++round) {
          EasyAsync::StartAsyncOperation([guard = std::make_shared<StartsAnotherWhenDestroyed>()] {});
        }
        while (startedByDestructor.load() < kRounds) {
          EasyAsync::StartAsyncOperation([] {});
          std::this_thread::sleep_for(std::chrono::microseconds(200));  // pacing only
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(EasyAsyncTest, DestroyingTheDispatcherReleasesWaitingWorkers) {
  EasyAsync::StartAsyncOperation([] {});  // makes the dispatcher
  std::atomic<bool> released{false};
  std::atomic<bool> ran{false};
  EasyAsync::StartAsyncOperation([&] {
    EasyAsync::WaitForSyncOperation([&] { ran = true; });
    released = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  host::SceneObject* go = engine_.GetScene().FindObjectByName(EasyAsync::EASY_ASYNC_GO_NAME);
  ASSERT_NE(go, nullptr);
  engine_.GetScene().DestroyImmediate(*go);
  WaitFor(released);
  EXPECT_FALSE(ran.load());
}

}  // namespace
}  // namespace Morvane::Library::EasyAsync
