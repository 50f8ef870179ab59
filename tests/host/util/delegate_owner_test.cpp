#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace host
