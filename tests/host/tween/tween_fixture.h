/*
 * Gives the tween tests an engine with a fixed frame time, a service to make tweens and a
 * tolerance check for vectors.
 */
#pragma once

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/math/vec3.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"

namespace host::testing_support {

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline EngineOptions TenthOfASecond() {
  EngineOptions options;
  options.frameSeconds = 0.1f;
  return options;
}

// An engine stepping frames of 0.1 s with its tween service, and one object to move.
class TweenFixture : public ::testing::Test {
 protected:
  SceneObject& NewObject(const char* name = "target") { return engine.GetScene().CreateObject(name); }
  Transform& Target() { return target.GetTransform(); }

  // The order matters: the service and the target are built from the engine, and members die in
  // reverse, so the service goes before the engine.
  Engine engine{TenthOfASecond()};
  TweenService tweens{engine};
  SceneObject& target = NewObject();
};

}  // namespace host::testing_support
