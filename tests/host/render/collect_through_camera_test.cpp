#include "tests/host/render/render_fixture.h"

namespace host {
namespace {

using CollectThroughCameraTest = RenderFixture;

TEST_F(CollectThroughCameraTest, AGivenCameraReplacesTheMainOne) {
  AddSquare("square", Color::Red());
  SceneObject& other = Scene().CreateObject("Other Camera");
  other.GetTransform().SetPosition({5.0f, 0.0f, -10.0f});
  auto& second = other.AddComponent<Camera>();
  second.SetBackgroundColor(Color::Green());
  collector.Collect(Scene(), Screen::Size(), list, &second);
  EXPECT_EQ(list.ClearColor(), Color::Green());
  const auto* shape = std::get_if<ShapeCommand>(&list.Commands().at(0));
  ASSERT_NE(shape, nullptr);
  // The square at the origin sits five units left of this camera's centre.
  EXPECT_LT(shape->box.Center().x, 540.0f - 4 * 192.0f);
}

}  // namespace
}  // namespace host
