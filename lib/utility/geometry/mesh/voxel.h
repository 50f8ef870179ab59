#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/mesh.h"
#include "host/render/particle_cloud.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "lib/utility/geometry/mesh/mesh_data.h"

namespace host {
class SceneObject;
}

namespace Kovra::Pemdra {

// A decoded voxel matrix of packed colours, indexed [x, y, z]: the top byte of each
// entry is the visibility byte (0 = no voxel), the rest the colour.
struct VoxelMatrix {
  int sizeX = 0, sizeY = 0, sizeZ = 0;
  std::vector<int32_t> values;  // x fastest, then y, then z

  // Negative sizes count as 0; sizes and offsets are multiplied in size_t, where no int
  // product overflows.
  VoxelMatrix(int x, int y, int z)
      : sizeX(std::max(x, 0)), sizeY(std::max(y, 0)), sizeZ(std::max(z, 0)), values(Offset(0, 0, sizeZ), 0) {}
  int32_t& At(int x, int y, int z) { return values[Offset(x, y, z)]; }
  int32_t At(int x, int y, int z) const { return values[Offset(x, y, z)]; }

 private:
  size_t Offset(int x, int y, int z) const {
    return (static_cast<size_t>(z) * static_cast<size_t>(sizeY) + static_cast<size_t>(y)) * static_cast<size_t>(sizeX) +
           static_cast<size_t>(x);
  }
};

// One voxel model as its solid voxels: a palette, per-voxel palette indexes, visibility
// masks and re-centred positions, kept as flat component arrays for storage.
class MMVoxelData {
 public:
  std::string name;
  host::Vec3 position;

  void SetVoxelData(const VoxelMatrix& matrix, int posX, int posY, int posZ, uint32_t version,
                    uint32_t zAxisOrientation, uint32_t colorFormat, uint32_t visibilityMaskEncoded);
  int VoxelMaxCount() const { return static_cast<int>(positions.size()); }
  const std::vector<host::Vec3>& Positions();
  const std::vector<host::Color32>& Colors();
  const std::vector<int>& ColorIndexes() const { return colorIndexes; }
  const std::vector<int>& VisabilityMask() const { return visabilityMask; }
  static int GetColorIndex(const std::vector<host::Color32>& palette, host::Color32 test);
  std::vector<int> GetOuterVoxels() const;
  // One quad per set mask bit (2: −x, 4: +x, 8: +y, 16: −y, 32: −z, 64: +z), 0.01 units
  // per voxel, facing out of the voxel.
  std::vector<MMQuad> GetOuterQuads();

  int sizeX = -1, sizeY = -1, sizeZ = -1;

 private:
  std::vector<host::Color32> colors;
  std::vector<uint8_t> colorComponents;
  std::vector<int> colorIndexes;
  std::vector<int> visabilityMask;
  std::vector<host::Vec3> positions;
  std::vector<float> positionComponents;
};

// The stored asset holding one voxel model.
struct MMVoxelDataHolder {
  explicit MMVoxelDataHolder(MMVoxelData data) : content(std::move(data)) {}
  MMVoxelData content;
};

// Draws the visible faces of a voxel model as one welded mesh.
class MMVoxelMeshRenderer : public host::Component {
 public:
  std::shared_ptr<MMVoxelDataHolder> voxel;
  host::Ref<host::MeshRenderer> meshFilter;
  std::shared_ptr<host::Mesh> mesh;

 protected:
  void OnStart() override;
};

// Shows every solid voxel as one particle (one unit per voxel), or the normal model.
class MMVoxelRenderer : public host::Component {
 public:
  host::Ref<host::SceneObject> model;
  std::shared_ptr<MMVoxelDataHolder> data;
  host::Ref<host::ParticleCloud> voxelParticleSystem;
  bool drawVoxel = true;

  int Count() const { return count; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  host::Ref<host::Renderer> voxelParticleSystemRender;
  host::Ref<host::Renderer> modelRender;
  std::vector<host::ParticleCloud::Particle> voxelcache;
  int count = 0;
};

}  // namespace Kovra::Pemdra
