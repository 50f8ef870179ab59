#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "host/scene/life.h"
#include "host/util/delegate.h"

namespace host {
namespace {

struct Owned : Tracked {
  void Hear() {}
};
struct Plain {
  void Hear() {}
};

using Handler = Delegate<void()>;

// OwnerAlive answers as IsAlive does for every bound delegate, owned or not, while and
// after its owner lives.
TEST(DelegateOwnerTest, OwnerAliveMatchesIsAliveForBoundDelegates) {
  Plain plain;
  auto owned = std::make_unique<Owned>();
  int tag = 0;
  const Handler unowned = Handler::Bind<&Plain::Hear>(&plain);
  const Handler method = Handler::Bind<&Owned::Hear>(owned.get());
  const Handler callable = Handler::FromCallable(owned.get(), &tag, [] {}, owned->Life());

  for (const Handler* handler : {&unowned, &method, &callable}) {
    EXPECT_TRUE(handler->IsAlive());
    EXPECT_TRUE(handler->OwnerAlive());
  }
  owned.reset();
  // A new object may take the dead one's slot; the generation still tells them apart.
  auto successor = std::make_unique<Owned>();
  EXPECT_TRUE(unowned.OwnerAlive());
  for (const Handler* handler : {&method, &callable}) {
    EXPECT_FALSE(handler->IsAlive());
    EXPECT_FALSE(handler->OwnerAlive());
  }
}

// A delegate keeps where its owner's liveness is read, so that place must stay put while
// the life table grows by many thousands of objects after the delegate was made.
TEST(DelegateOwnerTest, OwnerLivenessHoldsWhileTheTableGrows) {
  auto first = std::make_unique<Owned>();
  const Handler early = Handler::Bind<&Owned::Hear>(first.get());
  std::vector<std::unique_ptr<Owned>> many;
  std::vector<Handler> handlers;
  for (int i = 0; i < 20000; ++i) {
    many.push_back(std::make_unique<Owned>());
    handlers.push_back(Handler::Bind<&Owned::Hear>(many.back().get()));
  }
  EXPECT_TRUE(early.OwnerAlive());
  for (size_t i = 0; i < many.size(); i += 2) many[i].reset();
  first.reset();
  EXPECT_FALSE(early.OwnerAlive());
  for (size_t i = 0; i < many.size(); ++i) {
    EXPECT_EQ(handlers[i].OwnerAlive(), i % 2 == 1) << i;
    if (many[i] != nullptr) {
      EXPECT_EQ(many[i]->Life().Get(), many[i].get()) << i;
    }
  }
}

}  // namespace
}  // namespace host
