#include <gtest/gtest.h>

#include "characters/popups/char_popups.h"
#include "characters/selection/char_ui_view.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "navigation/animode.h"
#include "tests/characters/economy_fixture.h"
#include "tests/support/switch_off_deed.h"

namespace {

using BenefitsPopupTest = EconomyFixture;

// Hiding switches the decor off particle by particle: one whose switch destroys the popup
// ends the walk and the popup's own part there, and the navigator still hears the hide end.
TEST_F(BenefitsPopupTest, AParticleThatDestroysThePopupOnHidingEndsItsWalk) {
  host::Scene& scene = engine.GetScene();
  auto& popup = scene.CreateObject("Benefits").AddComponent<BenefitsPopupUnit>();
  host::SceneObject& first = scene.CreateObject("FirstParticle");
  host::SceneObject& second = scene.CreateObject("SecondParticle");
  popup.charParticles = {&first, &second};
  first.AddComponent<test_support::SwitchOffDeed>().deed = [&scene, &popup] { scene.DestroyImmediate(popup.Object()); };
  const host::Ref<BenefitsPopupUnit> alive(&popup);
  bool hidden = false;
  popup.Hide([&hidden] { hidden = true; }, Animode::Default);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_TRUE(second.ActiveSelf());
  EXPECT_TRUE(hidden);
}

}  // namespace
