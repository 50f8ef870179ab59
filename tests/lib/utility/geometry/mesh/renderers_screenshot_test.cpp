#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "host/backend/draw_list.h"
#include "host/backend/sdl_backend.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/render/mesh.h"
#include "host/render/particle_cloud.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/curves/bezier_generator.h"
#include "lib/utility/geometry/curves/bezier_path.h"
#include "lib/utility/geometry/mesh/circle_renderer.h"
#include "lib/utility/geometry/mesh/line_renderer.h"
#include "lib/utility/geometry/mesh/voxel.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Kovra::Pemdra;
using host::Color32;
using host::Vec3;

constexpr int kSize = 400;  // 40 pixels per world unit, the origin at (200, 200)

bool Near(Color32 actual, Color32 expected, int tolerance = 24) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance;
}

// Canvas pixel of a world point.
int PX(float x) { return static_cast<int>(200 + 40 * x); }
int PY(float y) { return static_cast<int>(200 - 40 * y); }

// A 4 × 4 slab of voxels (visible from every side) in two colours, chequered.
std::shared_ptr<MMVoxelDataHolder> Chequer(uint32_t a, uint32_t b) {
  VoxelMatrix matrix(4, 4, 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) matrix.At(x, y, 0) = static_cast<int32_t>(0xFF000000u | ((x + y) % 2 ? a : b));
  }
  MMVoxelData data;
  data.SetVoxelData(matrix, 0, 0, 0, 1, 0, 0, 1);
  return std::make_shared<MMVoxelDataHolder>(data);
}

TEST(RenderersScreenshotTest, RibbonDiscVoxelsAndStripShowUpOffscreen) {
  host::Screen::SetSize(kSize, kSize);
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  host::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag(host::Camera::kMainCameraTag);
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<host::Camera>();

  // Ribbon along a zig-zag across the top, yellow at its start fading to red.
  auto& ribbon = scene.CreateObject("ribbon").AddComponent<MMLineRenderer>();
  ribbon.alignment = MMLineRenderer::Alignment::BACKWARDS;
  ribbon.worldSpace = false;
  ribbon.lineWidth = host::AnimationCurve::Linear(0, 0.35f, 1, 0.35f);
  ribbon.endVertColor = host::Color{1, 1, 0, 1};
  ribbon.startVertColor = host::Color::Red();
  ribbon.SetPositions({{-4, 3.2f, 0}, {-2, 4.0f, 0}, {0, 3.2f, 0}, {2, 4.0f, 0}, {4, 3.2f, 0}}, true);

  // Green disc on the left, turned so its XZ plane faces the camera.
  host::SceneObject& discObject = scene.CreateObject("disc");
  discObject.GetTransform().SetPosition({-2.5f, 0.5f, 0});
  discObject.GetTransform().SetRotation(host::Quat::Euler(-90, 0, 0));
  auto& disc = discObject.AddComponent<MMCircleRenderer>();
  disc.SetRadius(1.5f);
  discObject.GetComponent<host::MeshRenderer>()->SetColor(host::Color::Green());

  // Voxel mesh on the right: 0.6 units per voxel (the model is 0.01 per voxel).
  host::SceneObject& voxelObject = scene.CreateObject("voxels");
  voxelObject.GetTransform().SetPosition({2.5f, 0.5f, 0});
  voxelObject.GetTransform().SetLocalScale({60, 60, 60});
  auto& voxelMesh = voxelObject.AddComponent<MMVoxelMeshRenderer>();
  voxelMesh.voxel = Chequer(0x00FF0000u, 0x00FFFFFFu);  // blue and white

  // The same kind of model as one particle per voxel, 0.4 units each, bottom centre.
  host::SceneObject& cloudObject = scene.CreateObject("voxel particles");
  cloudObject.GetTransform().SetPosition({0, -2.2f, 0});
  cloudObject.GetTransform().SetLocalScale({0.4f, 0.4f, 0.4f});
  auto& cloud = cloudObject.AddComponent<host::ParticleCloud>();
  auto& voxelParticles = cloudObject.AddComponent<MMVoxelRenderer>();
  voxelParticles.data = Chequer(0x0000FFFFu, 0x00FF00FFu);  // yellow and magenta
  voxelParticles.voxelParticleSystem = &cloud;

  // A cyan strip along a Bezier path at the bottom.
  host::SceneObject& stripObject = scene.CreateObject("strip");
  auto& path = stripObject.AddComponent<Kovra::Tweening::BezierPath>();
  std::vector<Kovra::Tweening::BezierControlPoint*> points;
  for (const Vec3 p : {Vec3{-4, -4.2f, 0}, Vec3{0, -3.6f, 0}, Vec3{4, -4.2f, 0}}) {
    host::SceneObject& cp = scene.CreateObject("cp", &stripObject);
    cp.GetTransform().SetPosition(p);
    points.push_back(&cp.AddComponent<Kovra::Tweening::BezierControlPoint>());
  }
  path.SetControlPoints(points);
  path.RecomputeStoredValues();
  auto& strip = stripObject.AddComponent<Kovra::Tweening::BezierMesh>();
  strip.Steps = 40;
  strip.Width = 0.15f;
  strip.Direction = Kovra::Tweening::DirectionEnum::Front;
  strip.UpdateMesh();
  stripObject.GetComponent<host::MeshRenderer>()->SetColor(host::Color::Cyan());

  engine.StepFrame(0.02f);
  host::DrawListCollector collector;
  host::DrawList list;
  collector.Collect(scene, host::Screen::Size(), list);
  host::SdlBackendOptions options;
  options.width = kSize;
  options.height = kSize;
  auto backend = host::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  backend->Draw(list);
  host::FrameImage image;
  ASSERT_TRUE(backend->CaptureFrame(image));
  ASSERT_EQ(image.width, kSize);

  const Color32 background = image.At(5, 5);
  // Ribbon: yellow at its start, red at its end, orange half way, nothing just off it.
  EXPECT_TRUE(Near(image.At(PX(-3.95f), PY(3.22f)), {255, 255, 0, 255}, 40));
  EXPECT_TRUE(Near(image.At(PX(3.95f), PY(3.22f)), {255, 0, 0, 255}, 40));
  EXPECT_TRUE(Near(image.At(PX(0), PY(3.2f)), {255, 128, 0, 255}, 40));
  EXPECT_EQ(image.At(PX(0), PY(2.5f)), background);
  // Disc: filled across its radius, empty beyond it.
  EXPECT_TRUE(Near(image.At(PX(-2.5f), PY(0.5f)), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(image.At(PX(-2.5f + 1.3f), PY(0.5f)), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(image.At(PX(-2.5f), PY(0.5f - 1.3f)), {0, 255, 0, 255}));
  EXPECT_EQ(image.At(PX(-2.5f + 1.7f), PY(0.5f)), background);
  // Voxel mesh: neighbouring voxels alternate blue and white.
  const Color32 left = image.At(PX(2.5f - 0.3f), PY(0.5f - 0.3f));
  const Color32 right = image.At(PX(2.5f + 0.3f), PY(0.5f - 0.3f));
  EXPECT_TRUE((Near(left, {0, 0, 255, 255}) && Near(right, {255, 255, 255, 255})) ||
              (Near(left, {255, 255, 255, 255}) && Near(right, {0, 0, 255, 255})));
  EXPECT_EQ(image.At(PX(2.5f + 1.5f), PY(0.5f)), background);
  // Voxel particles: yellow and magenta squares.
  const Color32 p1 = image.At(PX(-0.2f), PY(-2.2f - 0.2f));
  const Color32 p2 = image.At(PX(0.2f), PY(-2.2f - 0.2f));
  EXPECT_TRUE((Near(p1, {255, 255, 0, 255}) && Near(p2, {255, 0, 255, 255})) ||
              (Near(p1, {255, 0, 255, 255}) && Near(p2, {255, 255, 0, 255})));
  // Strip: cyan along the path's middle.
  EXPECT_TRUE(Near(image.At(PX(0), PY(-3.6f)), {0, 255, 255, 255}));

  const test_support::TempDir dir;
  ASSERT_TRUE(backend->SaveScreenshot(dir.Path() / "renderers.png"));
  if (const char* keep = std::getenv("GEOMETRY_RENDERERS_PNG")) {
    ASSERT_TRUE(backend->SaveScreenshot(keep));
  }
}

}  // namespace
