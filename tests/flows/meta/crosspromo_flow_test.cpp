#include <gtest/gtest.h>

#include <string>

#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "meta/crosspromo/crv_cross_promo_base.h"
#include "meta/crosspromo/crv_demo.h"
#include "tests/flows/meta/meta_flow.h"

namespace {

bool AnyDemo(const host::Scene& scene) {
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    if (scene.Root(i).GetComponentInChildren<CRVDemo>(true) != nullptr) return true;
  }
  return false;
}

// A first opening shows the promotion through its listener, and no demo is there to log
// its answers or show it again, hidden or not.
TEST(CrossPromoFlow, TheGameShowsThePromotionWithoutPlacingTheDemo) {
  GameRun run(BuildState::Development, Player::FirstLaunch);
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered(); }, 10.0f));
  run.StepSeconds(1.0f);
  EXPECT_NE(run.Scene().FindObjectByName(std::string(CRVCrossPromoBase::listenerObjectName), true), nullptr);
  EXPECT_FALSE(AnyDemo(run.Scene()));
}

}  // namespace
