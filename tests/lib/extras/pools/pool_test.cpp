/*
 * Tests object pools and the context manager that keeps named pools for the current context. Item
 * counts its resets and records disposal, and counting factories show whether a request made a new
 * object or reused one. An object goes from the factory or AddObject to a caller, comes back
 * through a free call that resets it, and then serves a later request. The manager is reached
 * through static functions, so its tests share process-wide state that TearDown deactivates.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "lib/extras/pools/pool.h"
#include "lib/extras/pools/pool_context_manager.h"

namespace Framework::Core {
namespace {

struct Item : IPoolable {
  // The default id lets pools built without a factory create items too.
  explicit Item(int id = 0) : id(id) {}
  bool IsPooled() const override { return pooled; }
  void SetIsPooled(bool value) override { pooled = value; }
  void Reset() override { ++resets; }
  void Dispose() override { disposed = true; }
  int id;
  // Marks membership, not availability: it stays true while the item is handed out and turns false
  // when its pool lets it go.
  bool pooled = false;
  int resets = 0;
  bool disposed = false;
};

Pool<Item>::Factory Counting(int& made) {
  // Holds made by reference, so the counter must outlive the pool. The ids follow the order of
  // creation, starting at 0.
  return [&made] { return std::make_shared<Item>(made++); };
}

TEST(PoolTest, AutomaticPoolHandsOutPreMadeItemsInOrderThenGrows) {
  int made = 0;
  Pool<Item> pool(Counting(made), {}, 3);
  EXPECT_EQ(pool.FreeItemsCount(), 3);
  std::vector<int> ids;
  // The first three requests use up the items made in advance, and the fourth makes item 3 on
  // demand.
  for (int i = 0; i < 4; ++i) ids.push_back(pool.GetFreeItem()->id);
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(pool.FreeItemsCount(), 0);
  EXPECT_TRUE(pool.Items()[3]->IsPooled());
}

TEST(PoolTest, EmptyManualPoolGivesNoneAndCreatesNothing) {
  int made = 0;
  Pool<Item> pool(Counting(made), {}, 0, PoolMode::Manual);
  // A manual pool does not call its factory when it runs out, so callers must be ready for a null.
  EXPECT_EQ(pool.GetFreeItem(), nullptr);
  EXPECT_EQ(made, 0);
}

TEST(PoolTest, ReturnsAreIdempotentAndComeBackInReturnOrder) {
  int made = 0;
  Pool<Item> pool(Counting(made), {}, 3);
  auto a = pool.GetFreeItem();
  auto b = pool.GetFreeItem();
  auto c = pool.GetFreeItem();
  pool.FlagFreeItem(c);
  pool.FlagFreeItem(a);
  // A second return of a free item is ignored: it is not reset again and does not take a second
  // place in the queue.
  pool.FlagFreeItem(a);
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(pool.FreeItemsCount(), 2);
  // Free items are handed out first in, first out, so c, returned before a, comes back first.
  EXPECT_EQ(pool.GetFreeItem(), c);
  EXPECT_EQ(pool.GetFreeItem(), a);
  EXPECT_EQ(pool.FreeItemsCount(), 0);
  (void)b;
}

TEST(PoolTest, ForeignItemsAreIgnoredByAutomaticAndAcceptedByManualPools) {
  auto stranger = std::make_shared<Item>(99);
  Pool<Item> automatic(1);
  automatic.AddItem(stranger);
  // An automatic pool takes back only items it made itself, so both calls leave its one item and
  // its free count as they were.
  automatic.FlagFreeItem(stranger);
  EXPECT_EQ(automatic.FreeItemsCount(), 1);
  EXPECT_EQ(automatic.Items().size(), 1u);

  Pool<Item> manual(0, PoolMode::Manual);
  manual.FlagFreeItem(stranger);
  // A manual pool accepts a foreign item once. Handing it out again ends the link, so it is no
  // longer a member afterwards.
  manual.FlagFreeItem(stranger);
  EXPECT_EQ(manual.FreeItemsCount(), 1);
  EXPECT_EQ(manual.GetFreeItem(), stranger);
  EXPECT_FALSE(manual.IsMember(stranger));
}

TEST(PoolTest, ResetFreesEveryMemberOnceAndClearDisposes) {
  Pool<Item> pool(2);
  auto a = pool.GetFreeItem();
  auto b = pool.GetFreeItem();
  pool.FlagFreeItem(a);
  // Takes back b, which is still handed out, and resets a again although it is already free. The
  // free count of 2 shows that a is not queued twice.
  pool.Reset();
  EXPECT_EQ(pool.FreeItemsCount(), 2);
  EXPECT_EQ(a->resets, 2);  // once on return, once by Reset
  EXPECT_EQ(b->resets, 1);

  pool.Clear();
  EXPECT_TRUE(pool.Items().empty());
  EXPECT_EQ(pool.FreeItemsCount(), 0);
  for (const auto& item : {a, b}) {
    // Clear also reaches items that a caller still holds: both were emptied out of the pool and
    // disposed.
    EXPECT_FALSE(item->IsPooled());
    EXPECT_TRUE(item->disposed);
  }
}

TEST(PoolTest, PlainTypesUseTheResetActionOnly) {
  int resets = 0;
  // std::string has no Reset of its own, so the action passed in does the work. It runs on return,
  // not on creation, which is why the count is 1.
  Pool<std::string> pool({}, [&](const std::shared_ptr<std::string>& s) { ++resets, s->clear(); }, 1);
  auto s = pool.GetFreeItem();
  *s = "used";
  pool.FlagFreeItem(s);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(*pool.GetFreeItem(), "");
}

class PoolContextTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Deactivates both names whichever a test used, so names that are not active are passed here
    // as well.
    PoolContextManager::DeactivateContextManager("game");
    PoolContextManager::DeactivateContextManager("other");
  }
  static CreateNewObjectDelegate Maker(int& made) {
    // The manager's factories are untyped: the std::any must hold a shared_ptr of the requested
    // type, or the request gives null, as with std::any(42) below.
    return [&made] { return std::any(std::make_shared<Item>(made++)); };
  }
};

TEST_F(PoolContextTest, WithoutActiveManagerObjectsAreMadeFreshAndNotPooled) {
  int made = 0;
  auto first = PoolContextManager::GetObject<Item>("items", Maker(made));
  auto second = PoolContextManager::GetObject<Item>("items", Maker(made));
  EXPECT_NE(first, second);
  // There is no pool to take the object, which is reported as false and not as an exception.
  EXPECT_FALSE(PoolContextManager::FreeObject<Item>("items", first));
  EXPECT_EQ(PoolContextManager::GetObject<Item>("items", [] { return std::any(42); }), nullptr);
}

TEST_F(PoolContextTest, ReturnedObjectsServeTheNextRequestAndTheNextContext) {
  int made = 0;
  PoolContextManager::ActivateContextManager("game");
  auto manager = PoolContextManager::CurrentContextManager();
  manager->ActivateContext(1);
  auto a = PoolContextManager::GetObject<Item>("items", Maker(made));
  auto b = PoolContextManager::GetObject<Item>("items", Maker(made));
  EXPECT_NE(a, b);
  EXPECT_TRUE(PoolContextManager::FreeObject<Item>("items", a));
  // Served from the pool: the maker is not called, so made stays at 2 until the end of the test.
  EXPECT_EQ(PoolContextManager::GetObject<Item>("items", Maker(made)), a);

  manager->ReleaseContext(1);
  // The released table passes to context 2 with its objects, including the one the caller had not
  // returned, so either a or b may come out.
  manager->ActivateContext(2);
  auto reused = manager->GetObject<Item>("items");
  ASSERT_NE(reused, nullptr);
  EXPECT_TRUE(reused == a || reused == b);
  EXPECT_GE(reused->resets, 1);
  EXPECT_EQ(made, 2);
}

// Taking an id over drops the table it had: what a caller still holds is neither reset nor
// handed to anyone else, now or when the manager is recycled.
TEST_F(PoolContextTest, ActivatingATakenIdDropsItsTableAndLeavesHeldObjectsAlone) {
  int made = 0;
  PoolContextManager::ActivateContextManager("game");
  auto manager = PoolContextManager::CurrentContextManager();
  manager->ActivateContext(1);
  auto held = PoolContextManager::GetObject<Item>("items", Maker(made));
  // held and returned stay referenced to the end, so a new object cannot get their addresses and
  // the pointer comparisons below are reliable.
  auto returned = PoolContextManager::GetObject<Item>("items", Maker(made));
  PoolContextManager::FreeObject<Item>("items", returned);

  manager->ActivateContext(1);
  // returned was free in the old table, so a null here shows that the new table starts empty.
  EXPECT_EQ(manager->GetObject<Item>("items"), nullptr);
  auto fresh = PoolContextManager::GetObject<Item>("items", Maker(made));
  EXPECT_NE(fresh, held);
  EXPECT_NE(fresh, returned);

  PoolContextManager::DeactivateContextManager("game");
  PoolContextManager::ActivateContextManager("other");
  PoolContextManager::CurrentContextManager()->ActivateContext(1);
  EXPECT_NE(PoolContextManager::GetObject<Item>("items", Maker(made)), held);
  EXPECT_EQ(held->resets, 0);
  EXPECT_FALSE(held->disposed);
}

TEST_F(PoolContextTest, ErrorsWithoutContextOrPoolLeaveStateUnchanged) {
  PoolContextManager::ActivateContextManager("game");
  auto manager = PoolContextManager::CurrentContextManager();
  auto item = std::make_shared<Item>();
  EXPECT_THROW(manager->AddObject<Item>("items", item), System::InvalidOperationException);
  manager->ActivateContext(3);
  try {
    manager->FlagObjectFree<Item>("missing", item);
    FAIL();
  } catch (const System::InvalidOperationException& e) {
    // Freeing under an unknown name throws and creates no pool; the AddObject that follows starts
    // from a clean name.
    EXPECT_EQ(std::string(e.what()), "Pool item object, is not associated to pool missing");
  }
  manager->AddObject<Item>("items", item);
  EXPECT_EQ(manager->GetObject<Item>("items"), item);
  // The name belongs to a pool of Item, so a request for another type gives null and leaves that
  // pool in place.
  EXPECT_EQ(manager->GetObject<std::string>("items"), nullptr);

  // Taking the name over for another item type recycles the old pool: what it still
  // held is disposed, what a caller holds is left whole.
  auto spare = std::make_shared<Item>();
  manager->AddObject<Item>("items", spare);
  manager->AddObject<std::string>("items", std::make_shared<std::string>("text"));
  EXPECT_FALSE(item->disposed);
  EXPECT_FALSE(item->pooled);
  EXPECT_TRUE(spare->disposed);
  EXPECT_EQ(*manager->GetObject<std::string>("items"), "text");
}

// Active but with no table for its current context: after that context was released, or
// after activating context -1. Nothing is handed out or pooled, and asking to pool fails.
TEST_F(PoolContextTest, ActiveManagerWithoutCurrentTableActsAsOneWithoutContext) {
  struct Case {
    const char* name;
    void (*leave)(PoolContextManager&);
    bool tableReused;  // context 1's table, with its returned object, serves the next context
  };
  // The lambdas capture nothing, so they convert to the plain function pointer in Case.
  for (const Case& c : {Case{"released", [](PoolContextManager& m) { m.ReleaseContext(1); }, true},
                        Case{"context -1", [](PoolContextManager& m) { m.ActivateContext(-1); }, false}}) {
    SCOPED_TRACE(c.name);
    PoolContextManager::ActivateContextManager("game");
    auto manager = PoolContextManager::CurrentContextManager();
    manager->ActivateContext(1);
    int made = 0;
    auto pooled = PoolContextManager::GetObject<Item>("items", Maker(made));
    PoolContextManager::FreeObject<Item>("items", pooled);
    c.leave(*manager);
    // The manager still counts as active although it has no table, so requests do not fall back to
    // making unpooled objects.
    ASSERT_TRUE(PoolContextManager::HasCurrentActiveContext());

    EXPECT_EQ(manager->GetObject<Item>("items"), nullptr);
    try {
      PoolContextManager::GetObject<Item>("items", Maker(made));
      FAIL();
    } catch (const System::InvalidOperationException& e) {
      EXPECT_EQ(std::string(e.what()), "Failed to pool item object, no current context");
    }
    EXPECT_THROW(PoolContextManager::FreeObject<Item>("items", pooled), System::InvalidOperationException);
    // The maker's result has the wrong type, so there is nothing to pool and the call returns null
    // instead of throwing.
    EXPECT_EQ(PoolContextManager::GetObject<Item>("items", [] { return std::any(42); }), nullptr);

    // The object made for the failed request was pooled nowhere.
    manager->ActivateContext(2);
    if (c.tableReused) {
      EXPECT_EQ(manager->GetObject<Item>("items"), pooled);
    }
    // The pool is empty once pooled has been taken or was never carried over, so anything found
    // here would be the object from the failed request.
    EXPECT_EQ(manager->GetObject<Item>("items"), nullptr);
    // Both cases use the same name, so it is deactivated here to give the next one a manager
    // without contexts.
    PoolContextManager::DeactivateContextManager("game");
  }
}

TEST_F(PoolContextTest, DeactivatedManagerIsRecycledEmpty) {
  PoolContextManager::ActivateContextManager("game");
  PoolContextManager::CurrentContextManager()->ActivateContext(1);
  EXPECT_TRUE(PoolContextManager::HasCurrentActiveContext());
  int made = 0;
  auto held = PoolContextManager::GetObject<Item>("items", Maker(made));
  PoolContextManager::DeactivateContextManager("game");
  EXPECT_FALSE(held->disposed);  // still in the caller's hands
  EXPECT_EQ(PoolContextManager::CurrentContextManager(), nullptr);
  EXPECT_EQ(PoolContextManager::GetContextManager("game"), nullptr);
  PoolContextManager::ActivateContextManager("other");
  auto other = PoolContextManager::CurrentContextManager();
  // The reactivated manager has no context until ActivateContext is called, and -1 stands for that
  // state.
  EXPECT_FALSE(other->IsActive());
  EXPECT_EQ(other->CurrentContext(), -1);
}

}  // namespace
}  // namespace Framework::Core
