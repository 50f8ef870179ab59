/*
 * Checks how many particles an emitter holds over time and how one of them is drawn. Most tests
 * step an engine with a fixed frame length, so emission and deaths can be counted by hand from the
 * rate, bursts, lifetimes and cycle length. Long lifetimes are used where emission alone should
 * decide the count, and short ones where deaths matter. The last test goes through the render
 * fixture and inspects the draw command.
 */
#include <gtest/gtest.h>

#include "host/render/particle_system.h"
#include "render_fixture.h"

namespace host {
namespace {

// Settings for a single one-second cycle whose particles come from one burst at its start. The
// zero rate and the equal lower and upper burst counts make the number exact, up to the maximum.
ParticleSettings Burst(int count, int max) {
  ParticleSettings settings;
  settings.duration = 1.0f;
  settings.looping = false;
  settings.rateOverTime = 0.0f;
  settings.bursts = {{0.0f, count, count}};
  settings.startLifetime = {0.5f, 0.75f};
  settings.maxParticles = max;
  return settings;
}

TEST(ParticleSystemAloneTest, ABurstFillsUpToTheMaximumAndTheParticlesDie) {
  Engine engine(EngineOptions{.frameSeconds = 0.1f});
  SceneObject& object = engine.GetScene().CreateObject("juice");
  ParticleSystem& emitter = object.AddComponent<ParticleSystem>(Burst(12, 8));
  engine.StepFrame();
  EXPECT_EQ(emitter.ParticleCount(), 8);
  EXPECT_TRUE(emitter.IsAlive());
  // Nine frames make 0.9 s: past the longest lifetime, yet within the one-second cycle. An emitter
  // counts as alive while it emits or still has particles, so both must be over before IsAlive
  // turns false.
  engine.StepFrames(8);  // every lifetime (at most 0.75 s) is over, the cycle is not
  EXPECT_EQ(emitter.ParticleCount(), 0);
  EXPECT_TRUE(emitter.IsEmitting());
  engine.StepFrames(3);  // the one-second cycle ends without looping
  EXPECT_FALSE(emitter.IsAlive());
  EXPECT_FALSE(emitter.IsPlaying());
}

TEST(ParticleSystemAloneTest, RateBurstsAndLoopsAddUpOverCycles) {
  Engine engine(EngineOptions{.frameSeconds = 0.1f});
  SceneObject& object = engine.GetScene().CreateObject("tail");
  ParticleSettings settings;
  settings.duration = 0.5f;
  settings.rateOverTime = 10.0f;
  settings.bursts = {{0.0f, 3, 3}};
  // Outlasts the test, so the count is purely what was emitted.
  settings.startLifetime = 100.0f;
  ParticleSystem& emitter = object.AddComponent<ParticleSystem>(settings);
  engine.StepFrames(10);  // one second: two cycles of 5 from the rate plus 3 from the burst
  // Each cycle gives 10 × 0.5 = 5 from the rate and 3 from the burst, 16 over two. One particle
  // either way is allowed for where frame times fall.
  EXPECT_NEAR(emitter.ParticleCount(), 16, 1);

  emitter.Stop();
  // Half a second more would add about 8 particles if emission were still running.
  engine.StepFrames(5);
  EXPECT_NEAR(emitter.ParticleCount(), 16, 1);  // stopping only ends emission
  EXPECT_TRUE(emitter.IsAlive());
  emitter.Clear();
  EXPECT_FALSE(emitter.IsAlive());
}

TEST(ParticleSystemAloneTest, PlayAndStopReachTheChildrenAndRestartABurst) {
  Engine engine(EngineOptions{.frameSeconds = 0.1f});
  SceneObject& parent = engine.GetScene().CreateObject("grow");
  SceneObject& child = engine.GetScene().CreateObject("stars", &parent);
  ParticleSettings settings = Burst(4, 100);
  // Without this the emitters would start by themselves, and the test could not tell that playing
  // the parent started the child.
  settings.playOnEnable = false;
  settings.startLifetime = 10.0f;
  ParticleSystem& squares = parent.AddComponent<ParticleSystem>(settings);
  ParticleSystem& stars = child.AddComponent<ParticleSystem>(settings);
  squares.Play();
  engine.StepFrame();
  EXPECT_EQ(squares.ParticleCount(), 4);
  EXPECT_EQ(stars.ParticleCount(), 4);
  squares.Stop();
  squares.Play();  // stopped and played again: a fresh cycle bursts again
  engine.StepFrame();
  // The first four live for 10 s, so the new burst brings the count to 8 rather than replacing
  // them.
  EXPECT_EQ(squares.ParticleCount(), 8);
  EXPECT_EQ(stars.ParticleCount(), 8);
  squares.Play(false);  // already playing: nothing restarts
  engine.StepFrame();
  EXPECT_EQ(squares.ParticleCount(), 8);
}

TEST(ParticleSystemAloneTest, AFullEmitterStaysAtItsMaximum) {
  Engine engine(EngineOptions{.frameSeconds = 0.05f});
  SceneObject& object = engine.GetScene().CreateObject("puff");
  ParticleSettings settings;
  settings.rateOverTime = 200.0f;
  settings.maxParticles = 50;
  settings.startLifetime = 1.0f;
  ParticleSystem& emitter = object.AddComponent<ParticleSystem>(settings);
  // 200 per second at 0.05 s a frame is 10 a frame, so the 50 places fill in about five frames.
  // The three seconds outlast the one-second lifetime several times, so places freed by deaths are
  // refilled without going over the maximum.
  for (int frame = 0; frame < 60; ++frame) {
    engine.StepFrame();
    ASSERT_LE(emitter.ParticleCount(), 50) << frame;
  }
  EXPECT_EQ(emitter.ParticleCount(), 50);
}

class ParticleDrawTest : public RenderFixture {};

TEST_F(ParticleDrawTest, ParticlesDrawAsTheirSpriteWithColourOverLifeAndFall) {
  SceneObject& object = Scene().CreateObject("sparks");
  ParticleSettings settings = Burst(1, 10);
  // With no speed of its own, the particle is moved by gravity alone.
  settings.startSpeed = 0.0f;
  settings.startSize = 0.5f;
  settings.startLifetime = 1.0f;
  settings.gravityModifier = 1.0f;
  settings.startColor = settings.startColorAlt = Color::Red();
  settings.colorAtDeath = Color::White().WithAlpha(0.0f);
  ParticleSystem& emitter = object.AddComponent<ParticleSystem>(settings);
  for (int i = 0; i < 3; ++i) engine.StepFrame(0.25f);  // born in the first, half a second old now
  ASSERT_EQ(emitter.ParticleCount(), 1);
  const auto* shape = std::get_if<ShapeCommand>(&Collect().Commands().at(0));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->kind, ShapeKind::Circle);
  EXPECT_NEAR(shape->box.width, 96.0f, 1e-3f);  // half a unit at 192 pixels per unit
  // At half its one-second life the alpha is midway between 1 at birth and 0 at death.
  EXPECT_NEAR(shape->color.a, 0.5f, 1e-3f);
  EXPECT_GT(shape->box.Center().y, 960.0f);  // fallen below the emitter
}

}  // namespace
}  // namespace host
