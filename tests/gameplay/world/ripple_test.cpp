/*
 * Verifies that a ripple requested at a world point reaches the effect as a screen point in
 * fractions of the view, with y growing downwards. A recording effect stands beside the handler
 * and keeps what it is given; requests go through a static call, which must also cope with no
 * effect being present.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/camera/camera_helper.h"
#include "gameplay/camera/ripple_effect_handler.h"
#include "host/engine/engine.h"
#include "host/scene/scene_object.h"

namespace {

class RecordingRipple : public host::Component, public IRippleImageEffect {
 public:
  void PlayRipple(host::Vec2 point) override { points.push_back(point); }
  std::vector<host::Vec2> points;
};

TEST(RippleEffectHandlerTest, RipplesWhereTheWorldPointIsOnScreenCountedFromTheTop) {
  host::Engine engine;
  host::SceneObject& cameraObject = engine.GetScene().CreateObject("Main Camera");
  cameraObject.AddComponent<host::Camera>();
  cameraObject.AddComponent<CameraHelper>();
  RippleEffectHandler::DoRippleEffect(host::Vec2(0, 0));  // no effect yet: nothing happens

  host::SceneObject& effectObject = engine.GetScene().CreateObject("Ripple");
  RecordingRipple& ripple = effectObject.AddComponent<RecordingRipple>();
  effectObject.AddComponent<RippleEffectHandler>();
  const host::Vec3 camera = cameraObject.GetTransform().Position();
  // The camera's own position falls in the middle of the screen, hence 0.5 on both axes.
  RippleEffectHandler::DoRippleEffect(host::Vec2(camera.x, camera.y));
  RippleEffectHandler::DoRippleEffect(host::Vec2(camera.x, camera.y + 1.0f));
  // Two points, not three: the request made before the effect existed was dropped, not kept for
  // later.
  ASSERT_EQ(ripple.points.size(), 2u);
  EXPECT_NEAR(ripple.points[0].x, 0.5f, 1e-4f);
  EXPECT_NEAR(ripple.points[0].y, 0.5f, 1e-4f);
  EXPECT_LT(ripple.points[1].y, 0.5f) << "higher in the world is nearer the top";

  engine.GetScene().DestroyImmediate(effectObject);
  RippleEffectHandler::DoRippleEffect(host::Vec2(0, 0));  // a destroyed effect is never called
}

}  // namespace
