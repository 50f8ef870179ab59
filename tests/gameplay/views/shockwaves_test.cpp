/*
 * Checks the rings that spread from a parking zone after perfect parkings, both the spawner's own
 * ring children and the pooled ones. A series starts its first ring at once and the next ones 0.12
 * seconds apart; each spreads and fades for half a second, then hides or goes back to the pond.
 * SpawnWaves returns the length of the series, 0.5 + 0.12 per ring asked for. Time moves only
 * through the engine's steps, so the tests step to moments between these marks.
 */
#include <gtest/gtest.h>

#include "gameplay/zones/parking_zone_pond.h"
#include "gameplay/zones/shockwave_tuning.h"
#include "gameplay/zones/shockwave_view.h"
#include "gameplay/zones/shockwaves_spawner.h"
#include "host/engine/engine.h"
#include "host/render/sprite_renderer.h"
#include "host/schedule/scheduler.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "tests/support/switch_off_deed.h"

namespace {

host::SceneObject& MakeRing(host::Scene& scene, const char* name) {
  host::SceneObject& ring = scene.CreateObject(name);
  // Four different channel values let a test see that a ring gets back its own colour and not
  // plain white.
  ring.AddComponent<host::SpriteRenderer>().SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  ring.AddComponent<ShockwaveView>();
  return ring;
}

// A zone's spawner laid out like the scene's: eight hidden ring children, each drawing
// through its own sprite.
class ShockwavesTest : public ::testing::Test {
 protected:
  // The rings are in place before the spawner is added. Their zero scale is what hidden means in
  // these tests, so a ring that has not started reads 0.
  void SetUp() override {
    host::SceneObject& object = engine.GetScene().CreateObject("ShockwavesSpawner");
    for (int i = 0; i < 8; ++i) {
      host::SceneObject& ring = MakeRing(engine.GetScene(), "Ring");
      ring.SetParent(&object);
      ring.GetTransform().SetLocalScale(host::Vec3(0, 0, 0));
    }
    rings = &object.AddComponent<ShockwavesSpawner>();
  }
  host::SceneObject& RingObject(size_t i) { return rings->Object().Child(i); }
  host::SpriteRenderer& Sprite(size_t i) { return *RingObject(i).GetComponent<host::SpriteRenderer>(); }
  float ScaleX(size_t i) { return RingObject(i).GetTransform().LocalScale().x; }

  host::Engine engine;
  // The scheduler and the tween service are built on the engine and declared after it, so they are
  // destroyed first.
  host::Scheduler scheduler{engine};
  host::TweenService tweens{engine};
  ShockwavesSpawner* rings = nullptr;
};

TEST_F(ShockwavesTest, AStreakOfOneSendsOneRingThatFadesAndHidesAgain) {
  EXPECT_FLOAT_EQ(rings->SpawnWaves(1, 0.9375f, 0.9375f), 0.62f);
  // 0.9375 * 1.1 = 1.03125.
  EXPECT_NEAR(ScaleX(0), 1.03125f, 1e-5f) << "the ring starts around the picture, widened by a tenth";
  EXPECT_FLOAT_EQ(Sprite(0).Alpha(), 0.8f);
  engine.StepSeconds(0.3f);
  EXPECT_GT(ScaleX(0), 1.1f);
  EXPECT_LT(Sprite(0).Alpha(), 0.8f);
  EXPECT_EQ(ScaleX(1), 0.0f) << "one perfect, one ring";
  EXPECT_EQ(rings->StartedWaves(), 0) << "the one-run series is over at once";
  // 0.55 seconds in all, just past the half second that one ring lasts.
  engine.StepSeconds(0.25f);
  EXPECT_EQ(ScaleX(0), 0.0f);
  EXPECT_FLOAT_EQ(Sprite(0).Alpha(), 1.0f) << "its own colour is back for the next use";
  EXPECT_FLOAT_EQ(Sprite(0).GetColor().b, 0.6f);
}

// Each ring starts 0.125 fainter than the one before: 0.8 - 4 * 0.125 = 0.3 for index 4. Index 7
// gives -0.075, which is kept below zero and not clamped.
TEST_F(ShockwavesTest, EachLaterRingStartsFainterTheEighthInvisible) {
  const struct {
    int index;
    float alpha;
  } cases[] = {{0, 0.8f}, {1, 0.675f}, {4, 0.3f}, {7, -0.075f}};
  for (const auto& c : cases) EXPECT_NEAR(ShockwaveView::StartAlpha(ShockwaveTuningValues{}, c.index), c.alpha, 1e-6f);

  EXPECT_FLOAT_EQ(rings->SpawnWaves(8, 0.9375f, 0.9375f), 1.46f);
  ASSERT_TRUE(rings->IsRunning());
  // Ring i starts at i * 0.12 seconds, so by 0.8 the seventh has started, at 0.72, and the eighth
  // has not.
  engine.StepSeconds(0.8f);
  EXPECT_EQ(rings->StartedWaves(), 7);
  EXPECT_EQ(ScaleX(7), 0.0f);
  engine.StepSeconds(0.05f);  // the eighth run was due at 0.84 s, and ends the job
  EXPECT_EQ(rings->StartedWaves(), 0);
  EXPECT_FALSE(rings->IsRunning());
  EXPECT_NEAR(Sprite(7).Alpha(), -0.075f, 0.02f);
  EXPECT_GT(ScaleX(7), 0.0f);
  // The last ring starts at 0.84 and ends at 1.34; this step reaches 1.45, when all are hidden.
  engine.StepSeconds(0.6f);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(ScaleX(i), 0.0f) << i;
}

// A picture of 0.9375 grows to about 2.15 times its size, one of 0.225 to about 3.36 times.
TEST_F(ShockwavesTest, SmallZonesRingsGrowRelativelyMore) {
  const struct {
    float visual, end;
  } cases[] = {{0.9375f, 2.0174f}, {0.225f, 0.7557f}};
  for (const auto& c : cases) {
    rings->SpawnWaves(1, c.visual, c.visual);
    EXPECT_NEAR(RingObject(0).GetComponent<ShockwaveView>()->maxScale.x, c.end, 1e-3f) << c.visual;
    // At 0.45 of its 0.5 seconds the ring is almost at its end scale, hence the wider tolerance.
    // The 0.1 after it lets the ring finish before the next case uses it again.
    engine.StepSeconds(0.45f);
    EXPECT_NEAR(ScaleX(0), c.end, 0.05f) << c.visual;
    engine.StepSeconds(0.1f);
  }
}

TEST_F(ShockwavesTest, BreakingASeriesStopsItsRingsAndTheNextStartsFromTheFirst) {
  rings->SpawnWaves(8, 1, 1);
  engine.StepSeconds(0.3f);
  // Started at 0, 0.12 and 0.24 seconds.
  EXPECT_EQ(rings->StartedWaves(), 3);
  rings->BreakAnimation();
  EXPECT_FALSE(rings->IsRunning());
  EXPECT_EQ(rings->StartedWaves(), 0);
  EXPECT_EQ(ScaleX(1), 0.0f) << "a ring already spreading is hidden";
  EXPECT_FLOAT_EQ(Sprite(1).Alpha(), 1.0f);
  // Goes past 0.6 seconds, when the sixth ring would have been due.
  engine.StepSeconds(0.5f);
  EXPECT_EQ(ScaleX(5), 0.0f) << "no later ring starts";

  rings->SpawnWaves(2, 1, 1);
  EXPECT_FLOAT_EQ(Sprite(0).Alpha(), 0.8f) << "the first ring again, at the first ring's alpha";
  // The first ring starts within the call itself, so no step is needed before it counts.
  EXPECT_EQ(rings->StartedWaves(), 1);
}

TEST_F(ShockwavesTest, ASeriesLongerThanTheRingsStartsOnlyTheRingsThereAre) {
  // The returned length follows the 12 asked for, 1.94 seconds, though there are just eight rings
  // to start.
  EXPECT_FLOAT_EQ(rings->SpawnWaves(12, 1, 1), 0.5f + 12 * 0.12f);
  engine.StepSeconds(1.0f);
  EXPECT_EQ(rings->StartedWaves(), 0) << "the job ends with the last ring";
  engine.StepSeconds(0.5f);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(ScaleX(i), 0.0f) << i;
}

TEST_F(ShockwavesTest, ThePooledSeriesSpreadsFreshRingsAndReturnsThem) {
  ParkingZonePond& pond = engine.GetScene().CreateObject("ParkingZonePond").AddComponent<ParkingZonePond>();
  pond.SetTemplate("ShockWave", [](host::Scene& scene) -> host::SceneObject& { return MakeRing(scene, "ShockWave"); });
  // The form that takes a rectangle uses pooled rings. They are added behind the eight own
  // children, so the first one is child 8, and it is there before any step.
  EXPECT_FLOAT_EQ(rings->SpawnWaves(3, host::Rect::FromCenter({0, 0}, {2, 2})), 0.86f);
  ASSERT_EQ(rings->Object().ChildCount(), 9u);
  host::SceneObject& first = rings->Object().Child(8);
  EXPECT_EQ(first.Name(), "ShockWave");
  EXPECT_EQ(first.GetTransform().LocalPosition(), host::Vec3(0, 0, 0));
  EXPECT_EQ(first.GetTransform().LocalScale(), host::Vec3(1, 1, 1));
  EXPECT_FLOAT_EQ(first.GetComponent<host::SpriteRenderer>()->Alpha(), 0.8f);
  EXPECT_EQ(rings->Waves().size(), 8u) << "a pooled ring is not one of the spawner's own";
  engine.StepSeconds(0.45f);
  EXPECT_NEAR(first.GetTransform().LocalScale().x, 2.0f, 0.05f);
  // At 0.85 seconds the third ring, started at 0.24, has ended too, so all three are back in the
  // pond. They are switched off but not destroyed, which keeps the reference to the first one
  // valid.
  engine.StepSeconds(0.4f);
  EXPECT_EQ(rings->Object().ChildCount(), 8u);
  EXPECT_EQ(pond.IdleCount("ShockWave"), 3u);
  EXPECT_FLOAT_EQ(first.GetComponent<host::SpriteRenderer>()->Alpha(), 0.0f);
  EXPECT_FALSE(first.ActiveSelf());
}


// Stopping the last pooled ring takes another child along, or the spawner itself: the
// break goes on to every ring still there, and ends with the spawner.
TEST_F(ShockwavesTest, BreakingGoesOnPastWhatAStoppedRingTakesAlong) {
  ParkingZonePond& pond = engine.GetScene().CreateObject("ParkingZonePond").AddComponent<ParkingZonePond>();
  pond.SetTemplate("ShockWave", [](host::Scene& scene) -> host::SceneObject& { return MakeRing(scene, "ShockWave"); });
  // The spawner's turn has to come last, because its object and the rings pointer are gone
  // afterwards.
  for (const bool spawner : {false, true}) {
    SCOPED_TRACE(spawner ? "the spawner" : "a sibling ring");
    rings->SpawnWaves(3, host::Rect::FromCenter({0, 0}, {2, 2}));
    engine.StepSeconds(0.3f);
    host::SceneObject& object = rings->Object();
    // Eight own rings plus three pooled ones, all started by 0.24 seconds: children 8, 9 and 10.
    ASSERT_EQ(object.ChildCount(), 11u);
    const host::Ref<host::SceneObject> victim(spawner ? &object : &object.Child(9));
    // The deed is held by a ring that goes back to the pond and may be used again, so it checks
    // that its victim still exists before destroying it.
    object.Child(10).AddComponent<test_support::SwitchOffDeed>().deed = [victim] {
      if (victim) victim->GetScene().DestroyImmediate(*victim);
    };
    // A raw pointer cannot tell that its object has gone, so the Ref is taken before the break to
    // show it.
    const host::Ref<ShockwavesSpawner> alive(rings);
    const size_t idleBefore = pond.IdleCount("ShockWave");
    rings->BreakAnimation();
    EXPECT_FALSE(victim);
    if (spawner) {
      EXPECT_FALSE(alive);
      EXPECT_EQ(pond.IdleCount("ShockWave"), idleBefore + 1) << "the ring that went back before";
    } else {
      EXPECT_EQ(object.ChildCount(), 8u);
      // Child 10 and child 8 go back, while child 9 is destroyed by the deed and cannot.
      EXPECT_EQ(pond.IdleCount("ShockWave"), idleBefore + 2) << "the first ring too";
    }
  }
}

TEST(ShockwaveTuningTest, TheScenesPublishedTuningTimesTheRings) {
  host::Engine engine;
  host::Scheduler scheduler{engine};
  host::TweenService tweens{engine};
  ShockwaveTuning& tuning = engine.GetScene().CreateObject("Tuning").AddComponent<ShockwaveTuning>();
  tuning.SpawnRate = 0.2f;
  tuning.StartingFade = 0.5f;
  host::SceneObject& object = engine.GetScene().CreateObject("Rings");
  for (int i = 0; i < 2; ++i) MakeRing(engine.GetScene(), "Ring").SetParent(&object);
  ShockwavesSpawner& rings = object.AddComponent<ShockwavesSpawner>();
  // The tuning is set before this frame; the series then takes the published 0.2 and 0.5 in place
  // of the default 0.12 and 0.8.
  engine.StepFrame();  // the spawner fetches the tuning at its start
  EXPECT_FLOAT_EQ(rings.SpawnWaves(2, 1, 1), 0.5f + 2 * 0.2f);
  EXPECT_FLOAT_EQ(object.Child(0).GetComponent<host::SpriteRenderer>()->Alpha(), 0.5f);
  engine.StepSeconds(0.15f);
  // These rings were not scaled to zero like the fixture's, so an untouched one reads 1. At 0.15
  // seconds the default spacing would already have started it.
  EXPECT_EQ(object.Child(1).GetTransform().LocalScale().x, 1.0f) << "the second ring waits its 0.2 s";
}

}  // namespace
