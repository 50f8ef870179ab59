// Components that point at other scene objects, after those objects are destroyed: each
// reads the target as gone and does what it does without one.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/render/camera.h"
#include "host/render/particle_cloud.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/mesh/line_renderer.h"
#include "lib/utility/geometry/mesh/mesh_data.h"
#include "lib/utility/geometry/mesh/voxel.h"

namespace {

using namespace Kovra::Pemdra;
using host::Vec3;

// Gives each test its own engine and scene, so objects destroyed in one test cannot affect
// another.
class DestroyedTargetsTest : public ::testing::Test {
 protected:
  host::SceneObject& Create(const char* name) { return engine.GetScene().CreateObject(name); }
  // Flushing at once completes the removal before the next statement, without waiting for a frame.
  // The reference passed in must not be used afterwards.
  void Destroy(host::SceneObject& object) {
    engine.GetScene().Destroy(object);
    engine.GetScene().FlushDestroyed();
  }
  host::Engine engine;
};

TEST_F(DestroyedTargetsTest, MovingPointsKeepTheirLastPositions) {
  host::SceneObject& left = Create("left");
  host::SceneObject& right = Create("right");
  left.GetTransform().SetPosition({1, 0, 0});
  right.GetTransform().SetPosition({2, 0, 0});
  auto& line = Create("line").AddComponent<MMLineRendererFromMovingPoints>();
  line.movingTransformLeft = &left.GetTransform();
  line.movingTransformRight = &right.GetTransform();
  engine.StepFrame(0.1f);
  // Proves that the line followed its ends while both existed; otherwise the unchanged points at
  // the end would mean nothing.
  ASSERT_EQ(line.Points(), (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}}));
  Destroy(right);
  // The surviving end moves, yet the line stays put: one lost end stops the update for both.
  left.GetTransform().SetPosition({5, 0, 0});
  engine.StepFrame(0.1f);
  EXPECT_EQ(line.Points(), (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}}));
}

TEST_F(DestroyedTargetsTest, ACameraAlignedLineWithoutItsCameraFacesTheOrigin) {
  const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
  auto& alone = Create("alone").AddComponent<MMLineRenderer>();
  // This line never had a camera and serves as the yardstick for the other one.
  alone.SetPositions(points, true);
  host::SceneObject& camera = Create("camera");
  // Away from the origin, so a line still using the old camera position would face another way.
  camera.GetTransform().SetPosition({0, 10, 0});
  auto& line = Create("line").AddComponent<MMLineRenderer>();
  line.cam = &camera.AddComponent<host::Camera>();
  Destroy(camera);
  line.SetPositions(points, true);
  EXPECT_EQ(line.Mesh()->vertices, alone.Mesh()->vertices);
}

TEST_F(DestroyedTargetsTest, VoxelRendererWithoutItsModelOrParticlesDoesNothing) {
  VoxelMatrix matrix(1, 1, 1);
  // The colour does not fit a signed int as written, hence the cast. Filling the cell keeps the
  // final count of 0 from being put down to an empty matrix.
  matrix.At(0, 0, 0) = static_cast<int32_t>(0xFF0000FFu);
  MMVoxelData data;
  data.SetVoxelData(matrix, 0, 0, 0, 1, 0, 0, 1);
  host::SceneObject& model = Create("model");
  host::SceneObject& cloud = Create("cloud");
  auto& voxels = Create("voxels").AddComponent<MMVoxelRenderer>();
  voxels.data = std::make_shared<MMVoxelDataHolder>(data);
  voxels.model = &model;
  voxels.voxelParticleSystem = &cloud.AddComponent<host::ParticleCloud>();
  Destroy(model);
  Destroy(cloud);
  engine.StepFrames(2);
  EXPECT_EQ(voxels.Count(), 0);
}

TEST_F(DestroyedTargetsTest, CombinedMeshWithoutItsRootOnlyWarns) {
  host::SceneObject& root = Create("root");
  auto& combined = Create("combined").AddComponent<MMCombinedMesh>();
  combined.root = &root;
  Destroy(root);
  // Capturing starts after the destruction, so the warning has to come from the frame that
  // follows.
  host::LogCapture log;
  engine.StepFrame(0.1f);
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "MMCombinedMesh has no root to combine"));
  // No renderer was added, so the component gave up before preparing anything to draw.
  EXPECT_EQ(combined.Object().GetComponent<host::MeshRenderer>(), nullptr);
}

}  // namespace
