/*
 * Runs coroutine-style For and While loops on an engine whose frames last 0.1 seconds, and checks
 * in which frame their bodies and completion callbacks run. Loop bodies append entries to log_,
 * while the test moves time on with StepFrames and then compares the whole log. A loop starts
 * inside the call that creates it, so entries can appear before the first step. Destroying the
 * scene object that carries the loops affects the whole process, so that check runs in a child
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/schedule/routine_runner.h"
#include "lib/extras/loops/easy_cor.h"

namespace Morvane::Library::EasyCor {
namespace {

class EasyCorTest : public ::testing::Test {
 protected:
  static host::EngineOptions TenthOfASecond() {
    host::EngineOptions options;
    options.frameSeconds = 0.1f;
    return options;
  }
  // Stamps a label with the current frame number, giving for example "body1@1", so that one
  // comparison of the log checks both order and timing.
  std::string At(const std::string& label) { return label + "@" + std::to_string(engine_.Time().FrameCount()); }

  // Declared before routines_, which is built from it and therefore has to be destroyed first.
  host::Engine engine_{TenthOfASecond()};
  host::RoutineRunner routines_{engine_};
  std::vector<std::string> log_;
};

TEST_F(EasyCorTest, ForLoopRunsOneBodyPerFrameAndCompletesTwoFramesAfterTheLast) {
  auto done = EasyCor::For([](int) { return 0; }, [](int i) { return i < 3; }, [](int i) { return i + 1; },
                           [&](int i) { log_.push_back(At("body" + std::to_string(i))); });
  // Bodies run in frames 0, 1 and 2; then i = 3 fails the condition and completion is reported in
  // frame 4. Subscribing after the call is early enough because completion is not reported inside
  // it.
  done->OnComplete([&] { log_.push_back(At("done")); });
  EXPECT_EQ(log_, std::vector<std::string>{"body0@0"});  // the first body runs inside the call
  engine_.StepFrames(6);
  EXPECT_EQ(log_, (std::vector<std::string>{"body0@0", "body1@1", "body2@2", "done@4"}));
  engine_.StepFrames(2);
  EXPECT_EQ(engine_.GetScene().FindObjectByName("[EasyCor]")->ComponentCount(), 1u);  // the loop's component is gone

  log_.clear();
  // No frame is stepped after these two calls, so the log holds just the first body of each loop.
  // The initializer receives 0 here: seed + 10 gives 10.
  EasyCor::For([](int) { return 5; }, [](int i) { return i < 6; }, [](int i) { return i + 1; },
               [&](int i) { log_.push_back(std::to_string(i)); });
  EasyCor::For([](int seed) { return seed + 10; }, [](int i) { return i < 11; }, [](int i) { return i + 1; },
               [&](int i) { log_.push_back(std::to_string(i)); });
  EXPECT_EQ(log_, (std::vector<std::string>{"5", "10"}));
}

TEST_F(EasyCorTest, DelaysWaitTheirTimeAndServeOnlyTheFirstLoop) {
  const ForBody delay = EasyCor::Delay_For(0.5f);
  EasyCor::For([](int) { return 0; }, [](int i) { return i < 2; }, [](int i) { return i + 1; },
               [&](int) { log_.push_back(At("A")); }, delay, [&](int) { log_.push_back(At("B")); });
  // With 0.1 second frames the delay lasts 5 frames, so B comes at 0 + 1 + 5 = 6, A again at 7,
  // and the second B at 7 + 1 + 5 = 13.
  engine_.StepFrames(20);
  // A, one frame, half a second, B, one frame, then the next iteration.
  EXPECT_EQ(log_, (std::vector<std::string>{"A@0", "B@6", "A@7", "B@13"}));

  log_.clear();
  host::LogCapture capture;
  bool completed = false;
  // The delay object has already served the loop above. This loop runs its first body, logs the
  // error and stalls there, so it neither repeats C nor completes.
  EasyCor::For([](int) { return 0; }, [](int i) { return i < 2; }, [](int i) { return i + 1; },
               [&](int) { log_.push_back("C"); }, delay)
      ->OnComplete([&] { completed = true; });
  engine_.StepFrames(5);
  EXPECT_EQ(log_, std::vector<std::string>{"C"});
  EXPECT_FALSE(completed);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Is not possible run a waiting time Action."));
}

TEST_F(EasyCorTest, BreakAndContinueSteerTheLoop) {
  EasyCor::For([](int) { return 0; }, [](int i) { return i < 3; }, [](int i) { return i + 1; },
               [&](int i) {
                 log_.push_back(At("a" + std::to_string(i)));
                 // Continue drops the remaining bodies of this iteration, so there is no b0, and
                 // the next iteration starts one frame later.
                 if (i == 0) ManageFlow::Continue();
               },
               [&](int i) { log_.push_back(At("b" + std::to_string(i))); });
  engine_.StepFrames(10);
  EXPECT_EQ(log_, (std::vector<std::string>{"a0@0", "a1@1", "b1@2", "a2@3", "b2@4"}));

  log_.clear();
  int calls = 0;
  EasyCor::While([&] { return true; },
                 [&] {
                   // Break does not return to the body: on the second call the push_back below is
                   // not reached, so "w" is logged once.
                   if (++calls == 2) ManageFlow::Break();
                   log_.push_back(At("w"));
                 })
      ->OnComplete([&] { log_.push_back(At("done")); });
  // No step has been taken since the first body ran, so this is its frame. The second call breaks
  // in start + 1, and completion follows two frames later.
  const uint64_t start = engine_.Time().FrameCount();
  engine_.StepFrames(5);
  EXPECT_EQ(log_, (std::vector<std::string>{"w@" + std::to_string(start), "done@" + std::to_string(start + 3)}));
}

TEST_F(EasyCorTest, WhileFalseAtOnceCompletesNextFrameAndADestroyedManagerRefusesLoops) {
  bool done = false;
  EasyCor::While([] { return false; }, [&] { log_.push_back("never"); })->OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  engine_.StepFrame();
  EXPECT_TRUE(done);
  EXPECT_TRUE(log_.empty());

  // The refusal lasts for the rest of the process, so it is shown in a process of its own:
  // the tests that run after this one in the same program still get their loops.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // This style starts the test program afresh for the child instead of forking in place. The
  // earlier value is put back below so that later tests are not affected.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        engine_.GetScene().DestroyImmediate(*engine_.GetScene().FindObjectByName("[EasyCor]"));
        try {
          EasyCor::For([](int) { return 0; }, [](int) { return false; }, [](int i) { return i; }, [](int) {});
        } catch (const System::InvalidOperationException& e) {
          // The exit code carries the result to the parent: 0 for the expected message, 1 for a
          // different one, and 2 below when the loop was accepted without an exception.
          std::exit(std::string(e.what()) == EasyCor::MANAGER_WAS_DESTROYED_ERR_MSG ? 0 : 1);
        }
        std::exit(2);
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace Morvane::Library::EasyCor
