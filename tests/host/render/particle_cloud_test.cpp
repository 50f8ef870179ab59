/*
 * Checks that particles handed to a cloud are capped, drawn as one square each, and aged while the
 * cloud plays.
 */
#include <gtest/gtest.h>

#include "host/render/particle_cloud.h"
#include "render_fixture.h"

namespace host {
namespace {

class ParticleCloudTest : public RenderFixture {};

TEST_F(ParticleCloudTest, SetParticlesAreDrawnAsSquaresAndAgeWhilePlaying) {
  SceneObject& object = Scene().CreateObject("cloud");
  auto& cloud = object.AddComponent<ParticleCloud>();
  // Leaves room for two, so the third particle handed over below is dropped.
  cloud.SetMaxParticles(2);
  const std::vector<ParticleCloud::Particle> particles{
      {{0, 0, 0}, 1.0f, 0.5f, {255, 0, 0, 255}, 1.0f},
      {{1, 0, 0}, 0.15f, 0.5f, {0, 255, 0, 255}, 1.0f},
      {{2, 0, 0}, 1.0f, 0.5f, {0, 0, 255, 255}, 1.0f}};
  cloud.SetParticles(particles, 3);
  ASSERT_EQ(cloud.Particles().size(), 2u) << "capped at the maximum";
  const DrawList& list = Collect();
  ASSERT_EQ(list.Commands().size(), 2u);
  const auto* square = std::get_if<ShapeCommand>(&list.Commands()[0]);
  ASSERT_NE(square, nullptr);
  EXPECT_FLOAT_EQ(square->box.width, 96);  // half a unit at 192 pixels per unit
  EXPECT_EQ(square->box.Center(), (Vec2{540, 960}));
  engine.StepFrame(0.1f);
  EXPECT_EQ(cloud.Particles().size(), 2u) << "stopped: nothing ages";
  cloud.Play();
  engine.StepFrame(0.1f);
  engine.StepFrame(0.1f);
  // The second particle has 0.15 s to live: the first playing frame leaves 0.05 s and the second
  // uses it up. The other still has most of its second left.
  EXPECT_EQ(cloud.Particles().size(), 1u);
}

}  // namespace
}  // namespace host
