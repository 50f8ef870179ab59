/*
 * Tests two static services that hold callbacks back until running work has ended. Waller must
 * first be configured through Settings with declared animations and named walls over them, and it
 * rejects unknown ids. Wallen needs no setup and takes the list of operation ids with each wait.
 * In both, a callback runs at once when nothing it waits for is running, and otherwise inside the
 * call that ends the last piece of work. The tests read order and count from the letters a
 * Recorder collects.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "foundation/waller/wallen.h"
#include "foundation/waller/waller.h"
#include "host/log/log.h"

namespace {

using Morvane::Library::WaitCallback;
using Morvane::Library::Waller;
using Morvane::Library::Wallen;

// Each callback appends one letter, so the string shows which ran, in what order and how often.
// Two results of a() bind the same object and method and count as the same callback, which the
// tests for duplicates and withdrawal depend on.
struct Recorder {
  std::string calls;
  void A() { calls += 'A'; }
  void B() { calls += 'B'; }
  void C() { calls += 'C'; }
  void Throw() {
    // The mark is written before the throw, so a failing callback still shows that it was called.
    calls += '!';
    throw std::runtime_error("boom");
  }
  WaitCallback a() { return WaitCallback::Bind<&Recorder::A>(this); }
  WaitCallback b() { return WaitCallback::Bind<&Recorder::B>(this); }
  WaitCallback c() { return WaitCallback::Bind<&Recorder::C>(this); }
  WaitCallback thrower() { return WaitCallback::Bind<&Recorder::Throw>(this); }
};

// Returns the message of an ArgumentException so that its exact text can be compared. Other
// exception types pass through and fail the test.
template <class F>
std::string ArgumentFailure(F f) {
  try {
    f();
  } catch (const System::ArgumentException& e) {
    return e.what();
  }
  return "no failure";
}

constexpr int32_t kLoss = 264001;
constexpr int32_t kRecord = 264002;
constexpr int32_t kWallLR = 9;

class WallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Apply replaces the shared configuration, so declarations left by another test do not count
    // here. Both ids of the wall have to be declared before AddWall names them.
    Waller::Settings().DeclareAnimations({kLoss, kRecord, 7}).AddWall(kWallLR, {kLoss, kRecord}).Apply();
  }
  Recorder r;
};

TEST_F(WallerTest, ThinWallRunsAtOnceWhenDownAndAtTheEndOtherwise) {
  Waller::WaitForThinWall(kLoss, r.a());
  EXPECT_EQ(r.calls, "A");
  Waller::AnimationStarted(kLoss);
  Waller::AnimationStarted(kLoss);  // marks are not counted
  Waller::WaitForThinWall(kLoss, r.b());
  Waller::WaitForThinWall(kLoss, r.b());
  EXPECT_EQ(r.calls, "A");
  Waller::AnimationEnded(kLoss);
  EXPECT_EQ(r.calls, "AB") << "one end ends it, and a callback given twice runs once";
  Waller::AnimationEnded(kLoss);
  EXPECT_EQ(r.calls, "AB");
}

TEST_F(WallerTest, WallFallsWhenItsLastAnimationEnds) {
  Waller::AnimationStarted(kLoss);
  Waller::AnimationStarted(kRecord);
  Waller::WaitForWall(kWallLR, r.a());
  // The same callback now waits in two places, on the wall and on one of its animations. Ending
  // kRecord frees neither, because kLoss still runs.
  Waller::WaitForThinWall(kLoss, r.a());
  Waller::AnimationEnded(kRecord);
  EXPECT_EQ(r.calls, "");
  EXPECT_EQ(Waller::GetErectedWalls(), std::vector<int32_t>{kWallLR});
  Waller::AnimationEnded(kLoss);
  EXPECT_EQ(r.calls, "A") << "waiting on the thin wall and the wall that fall together runs once";
  EXPECT_TRUE(Waller::GetErectedWalls().empty());
}

TEST_F(WallerTest, WithdrawnCallbacksDoNotRun) {
  Waller::AnimationStarted(kLoss);
  Waller::WaitForThinWall(kLoss, r.a());
  Waller::WaitForThinWall(kLoss, r.b());
  Waller::KillThinWallCall(kLoss, r.a());
  Waller::KillThinWallCall(kLoss, r.c());  // not waiting: ignored
  Waller::AnimationEnded(kLoss);
  EXPECT_EQ(r.calls, "B");
}

TEST_F(WallerTest, CallbackWaitingAgainInsideTheEnd) {
  Recorder again;
  // Its methods act from inside AnimationEnded, where the animation is already marked as ended.
  // WaitAgain therefore runs its callback at once, while Restart marks the animation as running
  // first and so has to wait for another end.
  struct Rewaiter {
    Recorder* log;
    void Restart() {
      Waller::AnimationStarted(kLoss);
      Waller::WaitForThinWall(kLoss, log->c());
    }
    void WaitAgain() { Waller::WaitForThinWall(kLoss, log->b()); }
  } rewaiter{&again};
  Waller::AnimationStarted(kLoss);
  Waller::WaitForThinWall(kLoss, WaitCallback::Bind<&Rewaiter::WaitAgain>(&rewaiter));
  Waller::AnimationEnded(kLoss);
  EXPECT_EQ(again.calls, "B") << "the tables are updated before callbacks run";
  Waller::AnimationStarted(kLoss);
  Waller::WaitForThinWall(kLoss, WaitCallback::Bind<&Rewaiter::Restart>(&rewaiter));
  Waller::AnimationEnded(kLoss);
  EXPECT_EQ(again.calls, "B") << "restarted and waited: held until the next end";
  Waller::AnimationEnded(kLoss);
  EXPECT_EQ(again.calls, "BC");
}

TEST_F(WallerTest, FailingCallbackDoesNotStrandTheOthers) {
  host::LogCapture capture;
  Waller::AnimationStarted(kLoss);
  Waller::WaitForThinWall(kLoss, r.thrower());
  Waller::WaitForThinWall(kLoss, r.b());
  // The exception reaches the caller only after the remaining callbacks have run, hence "!B", and
  // it is logged as well.
  EXPECT_THROW(Waller::AnimationEnded(kLoss), std::runtime_error);
  EXPECT_EQ(r.calls, "!B");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "boom"));
}

TEST(WallerErrors, ExactMessages) {
  Recorder r;
  // Applying empty settings clears whatever earlier tests declared, which gives the state before
  // any configuration.
  Waller::Settings().Apply();
  EXPECT_EQ(ArgumentFailure([] { Waller::AnimationStarted(264001); }), "Animation '264001' not declared")
      << "before configuration";
  Waller::Settings().DeclareAnimations({1, 2}).AddWall(10, {1}).Apply();
  EXPECT_EQ(ArgumentFailure([] { Waller::AnimationStarted(5); }), "Animation '5' not declared");
  EXPECT_EQ(ArgumentFailure([] { Waller::AnimationEnded(5); }), "Animation '5' not declared");
  EXPECT_EQ(ArgumentFailure([&] { Waller::WaitForWall(11, r.a()); }), "Wall '11' not declared");
  EXPECT_EQ(ArgumentFailure([] { Waller::WaitForThinWall(1, WaitCallback{}); }), "The callback can not be null");
  EXPECT_EQ(ArgumentFailure([] { Waller::WaitForThinWall(5, WaitCallback{}); }), "Animation '5' not declared")
      << "the id is checked first";
  Waller::Settings settings;
  settings.DeclareAnimations({1, 2}).AddWall(3, {1, 2});
  // A refused AddWall leaves the builder usable: wall 3 keeps its first set, wall 4 is not added,
  // and Apply still works afterwards.
  EXPECT_EQ(ArgumentFailure([&] { settings.AddWall(3, {1}); }), "Wall '3' already added");
  EXPECT_EQ(ArgumentFailure([&] { settings.AddWall(4, {1, 99}); }),
            "Wrong animation set. The set contains not delcared animations");
  settings.Apply();
  EXPECT_EQ(ArgumentFailure([&] { Waller::WaitForWall(4, r.a()); }), "Wall '4' not declared") << "nothing was added";
  Waller::WaitForWall(3, r.a());
  EXPECT_EQ(r.calls, "A");
}

TEST(Wallen, WallsComeDownOnceNoneOfTheirOperationsRuns) {
  Recorder r;
  Wallen::WaitWall(r.a(), std::span<const int32_t>{});
  Wallen::WaitWall(r.b(), {501, 502});
  EXPECT_EQ(r.calls, "AB") << "an empty list and idle operations are down";

  // Running operations and waiting walls are static and there is no reset between these tests, so
  // each test uses ids of its own.
  Wallen::OperationStarted(501);
  Wallen::WaitWall(r.c(), {501, 502});
  // Ending 502, which was never started, is allowed. It does not bring the wall down because 501
  // is still running.
  Wallen::OperationEnded(502);
  EXPECT_EQ(r.calls, "AB");
  Wallen::OperationEnded(501);
  EXPECT_EQ(r.calls, "ABC");
  Wallen::OperationEnded(502);
  EXPECT_EQ(r.calls, "ABC") << "the wall was forgotten";
}

TEST(Wallen, WallsOnOneOperationRunInRegistrationOrder) {
  Recorder r;
  Wallen::OperationStarted(264003);
  Wallen::WaitOperation(264003, r.c());
  // The callback may come before or after the id. Both forms join the same queue, so the order of
  // the calls decides: c, a, b.
  Wallen::WaitOperation(r.a(), 264003);
  Wallen::WaitOperation(264003, r.b());
  EXPECT_TRUE(Wallen::IsOperationExecuting(264003));
  Wallen::OperationEnded(264003);
  EXPECT_EQ(r.calls, "CAB");

  Wallen::OperationStarted(-1);
  Wallen::WaitOperation(-1, r.a());
  Wallen::OperationEnded(264003);
  EXPECT_EQ(r.calls, "CAB") << "operation -1 never ends";
}

TEST(Wallen, AbortNeedsTheSameListInTheSameOrder) {
  Recorder r;
  Wallen::OperationStarted(601);
  Wallen::OperationStarted(602);
  // Taken as a starting count instead of expecting zero, since walls from other tests, such as the
  // one on operation -1, can still be listed.
  const size_t before = Wallen::GetListenedWalls().size();
  Wallen::WaitWall(r.a(), {601, 602});
  const int32_t reversed[] = {602, 601};
  Wallen::AbortListenWall(r.a(), reversed);
  EXPECT_EQ(Wallen::GetListenedWalls().size(), before + 1);
  const int32_t same[] = {601, 602};
  Wallen::AbortListenWall(r.b(), same);
  EXPECT_EQ(Wallen::GetListenedWalls().size(), before + 1) << "another caller's wall is left alone";
  Wallen::AbortListenWall(r.a(), same);
  EXPECT_EQ(Wallen::GetListenedWalls().size(), before);
  // With the wall aborted, ending both of its operations must run nothing.
  Wallen::OperationEnded(601);
  Wallen::OperationEnded(602);
  EXPECT_EQ(r.calls, "");
}

TEST(Wallen, FailingCallbackStillLetsTheQueueFinish) {
  Recorder r;
  host::LogCapture capture;
  Wallen::OperationStarted(701);
  Wallen::WaitOperation(701, r.thrower());
  Wallen::WaitOperation(701, r.b());
  EXPECT_THROW(Wallen::OperationEnded(701), std::runtime_error);
  EXPECT_EQ(r.calls, "!B");
  // A new operation shows that the failure left the queue usable: only c is added, and b is not
  // run a second time.
  Wallen::OperationStarted(702);
  Wallen::WaitOperation(702, r.c());
  Wallen::OperationEnded(702);
  EXPECT_EQ(r.calls, "!BC") << "nothing stale is left in the queue";
}

}  // namespace
