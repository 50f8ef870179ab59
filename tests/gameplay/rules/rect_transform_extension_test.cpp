/*
 * Checks that moving a rectangle's pivot leaves its world rectangle in place, even under an uneven
 * scale.
 */
#include <gtest/gtest.h>

#include "gameplay/shared/rect_transform_extension.h"
#include "host/engine/engine.h"
#include "host/scene/scene_object.h"

namespace {

TEST(RectTransformExtensionTest, ANewPivotLeavesAScaledRectangleWhereItWas) {
  host::Engine engine;
  host::SceneObject& object = engine.GetScene().CreateObject("Rect");
  host::RectTransform& rect = object.AddComponent<host::RectTransform>();
  RectTransformExtension::SetSize(rect, ::Size(100, 50));
  object.GetTransform().SetLocalScale(host::Vec3(2, 3, 1));
  EXPECT_EQ(RectTransformExtension::GetSize(rect), ::Size(100, 50));
  const host::Rect before = rect.WorldRect();
  // Each pivot starts from the one before and is compared with the first rectangle, so drift would
  // add up. The offset must use the scaled size, 200 by 150.
  for (const host::Vec2 pivot : {host::Vec2(0, 0), host::Vec2(1, 0.25f), host::Vec2(0.5f, 0.5f)}) {
    RectTransformExtension::SetPivot(rect, pivot);
    const host::Rect after = rect.WorldRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f) << pivot.x;
    EXPECT_NEAR(after.y, before.y, 1e-3f) << pivot.y;
    EXPECT_NEAR(after.width, before.width, 1e-3f);
  }
}

}  // namespace
