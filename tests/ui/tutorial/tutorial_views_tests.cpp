/*
 * Fires the tutorial's signals at real curtain and counter views and steps frames of 0.05 s to
 * watch the fingerprint's alpha. The curtain has no animation component, so the test also covers
 * how its walls are released without one.
 */
#include <gtest/gtest.h>

#include "registry/pg_sig.h"
#include "foundation/waller/waller.h"
#include "host/engine/engine.h"
#include "host/render/sprite_renderer.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween_service.h"
#include "host/ui/ui_text.h"
#include "ui/tutorial/tutorial_views.h"

namespace {

using Morvane::Library::Waller;

TEST(TutorialCurtain, BlinksNoLowerThanItsFloorAndReleasesItsWallsEvenWithoutAnAnimation) {
  Waller::Settings().DeclareAnimations({264060, 264061}).Apply();
  host::Engine engine{host::EngineOptions{.frameSeconds = 0.05f}};
  host::TweenService tweens{engine};
  host::Scheduler scheduler{engine};
  host::SceneObject& curtain = engine.GetScene().CreateObject("Curtain");
  // The curtain stays inactive while it is put together, so the view has its fingerprint before
  // the object is switched on.
  curtain.SetActive(false);
  host::SceneObject& finger = engine.GetScene().CreateObject("Finger", &curtain);
  auto& sprite = finger.AddComponent<host::SpriteRenderer>();
  auto& view = curtain.AddComponent<TutorialView>();
  view.fingerPrint = &finger;
  auto& counter = engine.GetScene().CreateObject("Count").AddComponent<host::UIText>();
  counter.Object().AddComponent<TutorialCountView>();
  curtain.SetActive(true);

  pgSIG::UI().SetTutorialCount.Fire(2, 3);
  EXPECT_EQ(counter.Text(), "2/3");
  pgSIG::UI().ToggleOnTutorialUI.Fire(TutorialState::Cut);
  EXPECT_FALSE(Waller::IsAnimationRunning(264060));
  EXPECT_TRUE(view.IsBlinking());
  float lowest = 1;
  // Sixty frames are 3 s of blinking, and the lowest alpha seen must touch the floor without going
  // below it.
  for (int i = 0; i < 60; ++i) {
    engine.StepFrame();
    lowest = std::min(lowest, sprite.Alpha());
  }
  EXPECT_NEAR(lowest, view.minAlpha, 1e-5f);

  pgSIG::UI().ToggleOffTutorialUI.Fire();
  EXPECT_FALSE(view.IsBlinking());
  EXPECT_TRUE(Waller::IsAnimationRunning(264061));
  // Seven frames make 0.35 s, still within the 0.4 s fade; two more make 0.45 s and pass it.
  engine.StepFrames(7);
  EXPECT_TRUE(Waller::IsAnimationRunning(264061)) << "the fingerprint fades for 0.4 s first";
  engine.StepFrames(2);
  EXPECT_FALSE(Waller::IsAnimationRunning(264061));
  EXPECT_FLOAT_EQ(sprite.Alpha(), 0.0f);
  // Destroys the views while the engine, tweens and scheduler still exist.
  engine.GetScene().Clear();
}

}  // namespace
