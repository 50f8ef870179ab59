/*
 * Places gizmo components on scene objects, runs the gizmo pass and inspects what was recorded:
 * spheres, lines, cubes, frustums and the flat list of segments. Components that collect targets
 * do so during a frame, so those tests step the engine before they look. The last test goes
 * further and renders the gizmos offscreen through the host's back end to read single pixels. The
 * gizmo record, the selection, the screen size and the development flag are static, so the tests
 * put back what would leak into later ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "host/backend/sdl_backend.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/debug/gizmos.h"
#include "host/render/gizmo_renderer.h"
#include "lib/utility/general/gizmos/gizmo_components.h"
#include "tests/support/temp_dir.h"

using namespace Kovra::Debugx;
using host::Gizmos;
using host::Vec3;

namespace {

class GizmoComponents : public ::testing::Test {
 protected:
  host::Scene& Scene() { return engine.GetScene(); }
  // Each run starts from an empty record, so the counts checked after a Pass belong to that run
  // alone.
  std::vector<host::GizmoPass::Segment> Pass() {
    host::GizmoPass::Run(Scene());
    return host::GizmoPass::Segments();
  }
  // The selection is static and outlives the engine member, so it is dropped while the selected
  // object still exists.
  void TearDown() override { host::GizmoPass::SetSelection(nullptr); }
  host::Engine engine;
};

TEST_F(GizmoComponents, AxisGizmoDrawsOnlyWhenSelectedByDefault) {
  auto& gizmo = Scene().CreateObject("pivot").AddComponent<DrawAxisGizmo>();
  EXPECT_TRUE(Pass().empty());
  host::GizmoPass::SetSelection(&gizmo.Object());
  Pass();
  ASSERT_EQ(Gizmos::Spheres().size(), 1u);
  EXPECT_FLOAT_EQ(Gizmos::Spheres()[0].radius, 0.4f);
  ASSERT_EQ(Gizmos::Lines().size(), 3u);
  // The first axis line is z, and its length equals the sphere's radius of 0.4.
  EXPECT_EQ(Gizmos::Lines()[0].to, (Vec3{0, 0, 0.4f}));
  // The object is still selected. With this off, the gizmo draws in the ordinary pass as well as
  // in the one for selected objects, which doubles the count.
  gizmo.highlightSelected = false;
  Pass();
  EXPECT_EQ(Gizmos::Spheres().size(), 2u);  // drawn in both passes
}

TEST_F(GizmoComponents, BonesLinkEachTransformToItsParent) {
  auto& root = Scene().CreateObject("root");
  auto& a = Scene().CreateObject("A", &root);
  a.GetTransform().SetLocalPosition({1, 0, 0});
  auto& b = Scene().CreateObject("B", &a);
  b.GetTransform().SetLocalPosition({0, 1, 0});
  auto& bones = root.AddComponent<DrawBoneGizmo>();
  // The list of bones is gathered during a frame; here it becomes root, A and B.
  engine.StepFrame();
  ASSERT_EQ(bones.targets.size(), 3u);
  auto segments = Pass();
  // Three crosses of three segments plus two links make 11, as the root has no link. The order is
  // root's cross (0 to 2), A's cross (3 to 5), A's link (6), B's cross (7 to 9) and B's link (10).
  ASSERT_EQ(segments.size(), 3u * 3u + 2u);
  EXPECT_EQ(segments[3 + 3].a, (Vec3{1, 0, 0}));  // after A's cross: A to root
  EXPECT_EQ(segments[3 + 3].b, (Vec3{0, 0, 0}));
  EXPECT_EQ(segments.back().a, (Vec3{1, 1, 0}));  // B to A
  EXPECT_EQ(segments.back().b, (Vec3{1, 0, 0}));
  EXPECT_EQ(segments[0].color, (host::Color{1, 1, 1, 0.25f}));

  Scene().Destroy(b);
  // The pass meets the dead entry for B after drawing root's cross, A's cross and A's link, 7
  // segments in all. It ends there and marks the list dirty, and the next frame rebuilds it with
  // two entries.
  segments = Pass();
  EXPECT_EQ(segments.size(), 3u + 3u + 1u);  // stops at the destroyed entry
  EXPECT_TRUE(bones.dirty);
  engine.StepFrame();
  EXPECT_EQ(bones.targets.size(), 2u);
}

TEST_F(GizmoComponents, CameraVolumes) {
  // A 2:1 screen makes the box of the orthographic camera twice as wide as it is high, 20 by 10.
  host::Screen::SetSize(2000, 1000);
  auto& object = Scene().CreateObject("camera");
  auto& camera = object.AddComponent<host::Camera>();
  object.AddComponent<DrawCameraVolumeGizmo>();
  Pass();
  ASSERT_EQ(Gizmos::Cubes().size(), 1u);
  const auto box = Gizmos::Cubes()[0];
  // Centre 500.15 and depth 999.7 describe a box from 0.3 to 1000 along z.
  EXPECT_NEAR(box.center.z, 500.15f, 1e-3f);
  EXPECT_NEAR(box.size.x, 20.0f, 1e-4f);
  EXPECT_NEAR(box.size.y, 10.0f, 1e-4f);
  EXPECT_NEAR(box.size.z, 999.7f, 1e-3f);
  // The matrix must be back at identity after drawing, or later gizmos would be placed in the
  // camera's space.
  EXPECT_EQ(Gizmos::Matrix(), host::Mat4::Identity());

  camera.SetOrthographic(false);
  object.GetTransform().SetPosition({0, 0, -10});
  Pass();
  ASSERT_EQ(Gizmos::Frustums().size(), 1u);
  const auto frustum = Gizmos::Frustums()[0];
  // The centre is stored in the space of the frustum's own matrix, so it has to go through that
  // matrix before it can be compared with the camera's position.
  EXPECT_EQ(frustum.matrix.MultiplyPoint3x4(frustum.center), (Vec3{0, 0, -10}));
  // The screen size is static, so later tests need the usual one back.
  host::Screen::SetSize(1080, 1920);
}

TEST_F(GizmoComponents, BoundsFitterStartsAtTheOrigin) {
  auto& meshObject = Scene().CreateObject("mesh");
  meshObject.GetTransform().SetPosition({5, 5, 5});
  auto mesh = std::make_shared<host::Mesh>();
  mesh->vertices = {{-1, -1, -1}, {1, 1, 1}};
  auto& renderer = meshObject.AddComponent<host::MeshRenderer>(mesh);
  auto& fitter = meshObject.AddComponent<DrawBoundsGizmo>();
  auto& collider = meshObject.AddComponent<host::BoxCollider>();
  fitter.target = &collider;
  fitter.Encapsulate(&renderer);
  // Adding the same renderer twice keeps one entry.
  fitter.Encapsulate(&renderer);
  EXPECT_EQ(fitter.renderers.size(), 1u);
  engine.StepFrame();
  // The mesh spans 4 to 6 on each axis in the world, but the bounds begin as a point at the origin
  // and grow from there. They end up as 0 to 6, hence size 6 and centre 3 instead of 2 and 5.
  EXPECT_NEAR(fitter.bound.Min().x, 0.0f, 1e-6f);
  EXPECT_NEAR(fitter.bound.Max().y, 6.0f, 1e-6f);
  EXPECT_EQ(collider.Size(), (Vec3{6, 6, 6}));
  EXPECT_EQ(collider.Center(), (Vec3{3, 3, 3}));
  Scene().DestroyImmediate(renderer);
  // Check drops entries whose renderer has been destroyed.
  fitter.Check();
  EXPECT_TRUE(fitter.renderers.empty());
}

// Renders gizmos through the host's back end offscreen and checks their pixels. Set
// VEMTO_GIZMO_SCREENSHOT to a path to keep the picture.
TEST_F(GizmoComponents, GizmosAppearOnTheRenderedFrame) {
  host::Screen::SetSize(540, 960);
  // The flag is shared by the whole process, so its old value is kept and restored after the
  // capture.
  const bool development = host::Application::IsDevelopmentBuild();
  host::Application::SetDevelopmentBuild(true);
  auto& cameraObject = Scene().CreateObject("Main Camera");
  cameraObject.SetTag(host::Camera::kMainCameraTag);
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<host::Camera>();
  camera.SetBackgroundColor(host::Color::Black());
  Scene().CreateObject("gizmos").AddComponent<host::GizmoRenderer>();
  auto& pivot = Scene().CreateObject("pivot");
  // At 96 pixels per unit this lands on column 270 - 144 = 126 and row 480 - 192 = 288, as rows
  // count downwards.
  pivot.GetTransform().SetPosition({-1.5f, 2.0f, 0});
  auto& axis = pivot.AddComponent<DrawAxis>();
  axis.gizmoSize = 2.0f;
  auto& bonesRoot = Scene().CreateObject("skeleton");
  bonesRoot.GetTransform().SetPosition({1.5f, -2.0f, 0});
  auto& child = Scene().CreateObject("bone", &bonesRoot);
  child.GetTransform().SetLocalPosition({0, 2.0f, 0});
  auto& bones = bonesRoot.AddComponent<DrawBoneGizmo>();
  bones.lineScale = 0.5f;
  auto& turned = Scene().CreateObject("turned");
  turned.GetTransform().SetPosition({-1.5f, -2.5f, 0});
  turned.GetTransform().SetRotation(host::Quat::Euler(30, -40, 0));
  auto& sphere = turned.AddComponent<DrawAxisGizmo>();
  // Nothing is selected in this test, so the gizmo has to draw in the ordinary pass to be seen.
  sphere.highlightSelected = false;
  sphere.sphereRadius = 1.0f;
  sphere.axisRadius = 1.5f;
  // One frame has to run before collecting, because it fills the list of bones.
  engine.StepFrame();

  host::DrawListCollector collector;
  host::DrawList list;
  collector.Collect(Scene(), host::Screen::Size(), list);
  host::SdlBackendOptions options;
  options.width = 540;
  options.height = 960;
  auto backend = host::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  backend->Draw(list);
  host::FrameImage image;
  ASSERT_TRUE(backend->CaptureFrame(image));
  host::Application::SetDevelopmentBuild(development);

  // 96 pixels per unit; the origin at (270, 480). The red ray runs right from the pivot
  // at (126, 288), the green one up from it.
  const host::Color32 red = image.At(126 + 96, 288);
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 60);
  const host::Color32 green = image.At(126, 288 - 96);
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.r, 60);
  // The bone link between the skeleton's two crosses is translucent white.
  const host::Color32 link = image.At(414, 672 - 96);
  // The skeleton's root is at column 414, row 672 and its child 192 rows higher, so the sample is
  // taken halfway between them. White at a quarter alpha over black gives about 64 per channel,
  // and equal red and blue show that it has no tint.
  EXPECT_GT(link.r, 30);
  EXPECT_EQ(link.r, link.b);
  const host::Color32 empty = image.At(20, 20);
  EXPECT_EQ(empty.r + empty.g + empty.b, 0);
  if (const char* path = std::getenv("VEMTO_GIZMO_SCREENSHOT")) {
    EXPECT_TRUE(backend->SaveScreenshot(path));
  }
  host::Screen::SetSize(1080, 1920);
}

}  // namespace
