#include <gtest/gtest.h>

#include "gameplay/zones/shockwave_tuning.h"
#include "gameplay/zones/shockwaves_spawner.h"
#include "host/engine/engine.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene_object.h"

namespace {

class ShockwavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SceneObject& object = engine.GetScene().CreateObject("Rings");
    for (int i = 0; i < 8; ++i) {
      host::SceneObject& ring = engine.GetScene().CreateObject("Ring");
      ring.SetParent(&object);
      ring.AddComponent<host::SpriteRenderer>();
    }
    rings = &object.AddComponent<ShockwavesSpawner>();
  }
  host::SpriteRenderer& Ring(size_t i) { return *rings->Object().Child(i).GetComponent<host::SpriteRenderer>(); }

  host::Engine engine;
  ShockwavesSpawner* rings = nullptr;
};

TEST_F(ShockwavesTest, OneRingPerPerfectEachLaterOneFainter) {
  EXPECT_FLOAT_EQ(rings->SpawnWaves(1, 0.9375f, 0.9375f), 0.62f);
  EXPECT_FLOAT_EQ(rings->SpawnWaves(8, 0.9375f, 0.9375f), 1.46f);
  engine.StepSeconds(0.9f);  // every ring has started
  EXPECT_EQ(rings->StartedWaves(), 8);
  EXPECT_GE(Ring(7).Alpha(), 0.0f) << "the eighth ring's negative alpha draws nothing";
  engine.StepSeconds(0.6f);
  EXPECT_FALSE(rings->IsRunning());
  EXPECT_EQ(rings->Object().Child(0).GetTransform().LocalScale().x, 0.0f) << "idle rings are hidden";
}

TEST_F(ShockwavesTest, BreakingASeriesStopsItAndTheNextStartsFromTheFirstRing) {
  rings->SpawnWaves(8, 1, 1);
  engine.StepSeconds(0.3f);
  rings->BreakAnimation();
  EXPECT_FALSE(rings->IsRunning());
  EXPECT_EQ(rings->StartedWaves(), 0);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(rings->Object().Child(5).GetTransform().LocalScale().x, 0.0f);
}

TEST(ShockwaveTuningTest, TheScenesPublishedTuningTimesTheRings) {
  host::Engine engine;
  ShockwaveTuning& tuning = engine.GetScene().CreateObject("Tuning").AddComponent<ShockwaveTuning>();
  tuning.SpawnRate = 0.2f;
  tuning.StartingFade = 0.5f;
  host::SceneObject& object = engine.GetScene().CreateObject("Rings");
  host::SceneObject& ring = engine.GetScene().CreateObject("Ring");
  ring.SetParent(&object);
  host::SpriteRenderer& sprite = ring.AddComponent<host::SpriteRenderer>();
  ShockwavesSpawner& rings = object.AddComponent<ShockwavesSpawner>();
  engine.StepFrame();  // the spawner fetches the tuning at its start
  EXPECT_FLOAT_EQ(rings.SpawnWaves(2, 1, 1), 0.5f + 2 * 0.2f);
  engine.StepFrame();
  EXPECT_LE(sprite.Alpha(), 0.5f);
}

}  // namespace
