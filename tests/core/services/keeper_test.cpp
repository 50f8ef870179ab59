/*
 * Checks a registry that holds one object for each type and hands it out directly or through a
 * callback that waits for it. Its functions are static, while the pushed objects belong to the
 * tests. A destroyed object reads as absent, so a later test can push the same type again. A
 * waiting callback can likewise be tied to the life of its reader.
 */
#include "core/keeper/keeper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/log/log.h"

namespace {

using Morvane::Library::Keeper::Keeper;

struct BaseService : host::Tracked {};
// Has a base of its own so that a lookup by that base can be shown to find nothing.
struct PathsHolder : BaseService {};
struct TuningHolder : host::Tracked {};
struct Reader : host::Tracked {};

TEST(KeeperTest, SecondPushIsIgnoredWithAWarning) {
  host::LogCapture capture;
  PathsHolder first;
  PathsHolder second;
  Keeper::Push(&first);
  Keeper::Push(&second);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Type 'PathsHolder' already pushed"));
  EXPECT_EQ(Keeper::Get<PathsHolder>(), &first);
}

TEST(KeeperTest, GetBeforePushWarnsAndGivesNull) {
  host::LogCapture capture;
  EXPECT_EQ(Keeper::Get<TuningHolder>(), nullptr);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "Type 'TuningHolder' not found, returning its defualt."));
}

TEST(KeeperTest, WaitingCallbacksRunInOrderWithinThePushAfterTheObjectIsStored) {
  host::LogCapture capture;
  TuningHolder holder;
  std::vector<int> order;
  Keeper::GetAsync<TuningHolder>([&](TuningHolder* got) {
    EXPECT_EQ(got, &holder);
    EXPECT_EQ(Keeper::Get<TuningHolder>(), &holder) << "stored before the callbacks run";
    order.push_back(1);
  });
  Keeper::GetAsync<TuningHolder>([&](TuningHolder*) { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  // Both waiting callbacks run before this call returns, in the order they were registered.
  Keeper::KeeperPush(&holder);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  Keeper::GetAsync<TuningHolder>([&](TuningHolder*) { order.push_back(3); });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "served at once after the push";
  // Waiting for an object that is not there yet is no failed lookup, so unlike Get it logs no
  // warning.
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 0u);
}

TEST(KeeperTest, ObjectIsFoundOnlyUnderTheTypeItWasPushedAs) {
  host::LogCapture capture;
  PathsHolder holder;
  // The entry is filed under the pointer's type, PathsHolder; its base class gets none.
  Keeper::Push(&holder);
  EXPECT_EQ(Keeper::Get<BaseService>(), nullptr);
}

TEST(KeeperTest, DestroyedPublisherReadsAsAbsentAndCanBeReplaced) {
  host::LogCapture capture;
  auto gone = std::make_unique<PathsHolder>();
  Keeper::Push(gone.get());
  // The registry does not own what is pushed: the test destroys the object and the entry turns
  // absent.
  gone.reset();
  EXPECT_EQ(Keeper::Get<PathsHolder>(), nullptr);

  PathsHolder replacement;
  // A dead entry does not count as already pushed, so this push is accepted where a second living
  // object would be ignored.
  Keeper::Push(&replacement);
  EXPECT_EQ(Keeper::Get<PathsHolder>(), &replacement);
}

TEST(KeeperTest, WaitingCallbackOfADestroyedReaderIsDropped) {
  // A type local to this test, so no other test can have pushed it.
  struct LateService : host::Tracked {};
  auto reader = std::make_unique<Reader>();
  bool called = false;
  // The reader's life is passed along with the callback; once the reader is gone, the later push
  // skips it.
  Keeper::GetAsync<LateService>([&](LateService*) { called = true; }, reader->Life());
  reader.reset();
  LateService service;
  Keeper::Push(&service);
  EXPECT_FALSE(called);
}

}  // namespace

namespace {

struct Timing {
  virtual ~Timing() = default;
  virtual int Value() const = 0;
};
struct OtherBase {
  int padding = 7;
};
// The interface is not the first base, so a wrong pointer adjustment would show.
struct TimedService : OtherBase, host::Tracked, Timing {
  int Value() const override { return 42; }
};

TEST(KeeperTest, AnObjectPublishedUnderAnInterfaceIsFoundByItAndReadsAsAbsentOnceDead) {
  host::LogCapture capture;
  auto service = std::make_unique<TimedService>();
  // Timing itself is not Tracked, so the object's life has to be taken from TimedService. The
  // stored pointer must be the Timing part, which lies behind the other bases; the static_cast
  // below gives the address to compare with.
  Keeper::PushAs<Timing>(service.get());
  ASSERT_NE(Keeper::Get<Timing>(), nullptr);
  EXPECT_EQ(Keeper::Get<Timing>()->Value(), 42);
  EXPECT_EQ(Keeper::Get<Timing>(), static_cast<Timing*>(service.get()));
  service.reset();
  EXPECT_EQ(Keeper::Get<Timing>(), nullptr);
}

}  // namespace
