/*
 * Turns a matrix of packed colours into a compact voxel model and shows that model as a mesh or as
 * particles. Import keeps only solid voxels, in arrays where one index means the same voxel
 * throughout, and flattens positions and palette into component arrays. Those component arrays are
 * the source afterwards: the accessors rebuild the vectors from them, and both renderers start
 * from the accessors. The mesh path turns each mask bit into a quad, while the particle path makes
 * one particle per voxel with a non-zero mask.
 */
#include "lib/utility/geometry/mesh/voxel.h"

#include "host/errors/exceptions.h"
#include "host/scene/scene_object.h"

namespace Kovra::Pemdra {

// Only the matrix and the colour format affect the result; the model's offset comes from the
// position member, which therefore has to be set before this call.
void MMVoxelData::SetVoxelData(const VoxelMatrix& matrix, int, int, int, uint32_t, uint32_t, uint32_t colorFormat,
                               uint32_t) {
  sizeX = matrix.sizeX;
  sizeY = matrix.sizeY;
  sizeZ = matrix.sizeZ;
  const host::Vec3 half = host::Vec3{static_cast<float>(sizeX), static_cast<float>(sizeY), static_cast<float>(sizeZ)} / 2.0f;
  std::vector<host::Color32> palette;
  colorIndexes.clear();
  visabilityMask.clear();
  positions.clear();
  for (int z = 0; z < sizeZ; ++z) {
    for (int y = 0; y < sizeY; ++y) {
      for (int x = 0; x < sizeX; ++x) {
        // Made unsigned before shifting: a top byte of 128 or more makes the stored value
        // negative, and a signed shift would fill the mask with ones.
        const uint32_t w = static_cast<uint32_t>(matrix.At(x, y, z));
        const uint32_t m = w >> 24;
        const uint8_t low = static_cast<uint8_t>(w), mid = static_cast<uint8_t>(w >> 8), high = static_cast<uint8_t>(w >> 16);
        // Format 1 holds red in the third byte and blue in the lowest; other values are read the
        // other way round. For 0x02112233, format 1 gives (0x11, 0x22, 0x33) and format 0 gives
        // (0x33, 0x22, 0x11). Alpha is not taken from the data: the top byte is the mask.
        const host::Color32 colour = colorFormat == 1 ? host::Color32{high, mid, low, static_cast<uint8_t>(m != 0 ? 255 : 0)}
                                                      : host::Color32{low, mid, high, static_cast<uint8_t>(m != 0 ? 255 : 0)};
        // Runs for empty cells too, so their colours take palette slots with alpha 0. If the first
        // cell is 0 and the next is solid, the solid voxel gets palette index 1.
        int k = GetColorIndex(palette, colour);
        if (k == -1) {
          palette.push_back(colour);
          k = static_cast<int>(palette.size()) - 1;
        }
        // The three arrays grow together, which keeps a voxel's colour, mask and position at the
        // same index.
        if (m != 0) {
          colorIndexes.push_back(k);
          visabilityMask.push_back(static_cast<int>(m));
          positions.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        }
      }
    }
  }
  const host::Vec3 c = position + half - host::Vec3::One();
  // Mirrors x and z and leaves y upright. For size 4 at position 0, c is 2 − 1 = 1, so x cells 0
  // to 3 become 1, 0, −1, −2 while y cells 0 to 3 become −1, 0, 1, 2.
  for (host::Vec3& p : positions) p = {c.x - p.x, p.y - c.y, c.z - p.z};
  colors = palette;
  colorComponents.clear();
  for (const host::Color32 col : palette) colorComponents.insert(colorComponents.end(), {col.r, col.g, col.b, col.a});
  positionComponents.clear();
  for (const host::Vec3& p : positions) positionComponents.insert(positionComponents.end(), {p.x, p.y, p.z});
}

// Refills the vector on each call, so a reference from an earlier call sees its elements
// rewritten.
const std::vector<host::Vec3>& MMVoxelData::Positions() {
  positions.resize(positionComponents.size() / 3);
  for (size_t i = 0; i < positions.size(); ++i) {
    positions[i] = {positionComponents[3 * i], positionComponents[3 * i + 1], positionComponents[3 * i + 2]};
  }
  return positions;
}

const std::vector<host::Color32>& MMVoxelData::Colors() {
  colors.resize(colorComponents.size() / 4);
  for (size_t i = 0; i < colors.size(); ++i) {
    colors[i] = {colorComponents[4 * i], colorComponents[4 * i + 1], colorComponents[4 * i + 2], colorComponents[4 * i + 3]};
  }
  return colors;
}

// Answers the first exact match, or −1 when the colour is new. The search is linear, and import
// runs it for each matrix cell.
int MMVoxelData::GetColorIndex(const std::vector<host::Color32>& palette, host::Color32 test) {
  for (size_t i = 0; i < palette.size(); ++i) {
    if (palette[i] == test) return static_cast<int>(i);
  }
  return -1;
}

// Yields indexes into the per-voxel arrays, not matrix coordinates: masks {64, 0, 2} give {0, 2}.
std::vector<int> MMVoxelData::GetOuterVoxels() const {
  std::vector<int> outer;
  for (size_t i = 0; i < visabilityMask.size(); ++i) {
    if (visabilityMask[i] != 0) outer.push_back(static_cast<int>(i));
  }
  return outer;
}

std::vector<MMQuad> MMVoxelData::GetOuterQuads() {
  const std::vector<host::Vec3>& at = Positions();
  const std::vector<host::Color32>& palette = Colors();
  const std::vector<int> outer = GetOuterVoxels();
  static const host::Vec3 offsets[8] = {{0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, -0.5f},  {-0.5f, 0.5f, -0.5f},
                                        {-0.5f, 0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, -0.5f},
                                        {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}};
  struct Face {
    int bit, a, b, c, d;
  };
  // Each row holds a mask bit and four corner numbers in an order that makes the quad's normal
  // point outwards. In the first row, 7 to 3 runs along +y and 7 to 6 along −z, whose cross
  // product is −x. Reordering a row can turn its face inwards.
  static const Face faces[6] = {{2, 7, 3, 2, 6}, {4, 0, 4, 5, 1}, {8, 0, 1, 2, 3},
                                {16, 7, 6, 5, 4}, {32, 1, 5, 6, 2}, {64, 4, 0, 3, 7}};
  std::vector<MMQuad> quads;
  for (const int v : outer) {
    const size_t i = static_cast<size_t>(v);
    if (i >= at.size() || i >= colorIndexes.size()) {
      throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    host::Vec3 corners[8];
    for (int k = 0; k < 8; ++k) corners[k] = (at[i] + offsets[k]) * 0.01f;
    const int mask = visabilityMask[i];
    const int paletteIndex = colorIndexes[i];
    if (paletteIndex < 0 || static_cast<size_t>(paletteIndex) >= palette.size()) {
      throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    const host::Color colour = palette[static_cast<size_t>(paletteIndex)].ToColor();
    for (const Face& f : faces) {
      // Bits combine: a mask of 10 is 2 + 8 and yields the −x and +y faces. A bit without a row in
      // the table adds nothing.
      if (mask & f.bit) quads.emplace_back(corners[f.a], corners[f.b], corners[f.c], corners[f.d], colour);
    }
  }
  return quads;
}

void MMVoxelMeshRenderer::OnStart() {
  if (!voxel) return;
  const MeshData meshData(voxel->content.GetOuterQuads());
  mesh = meshData.GetMesh(true, true, false);
  // A renderer assigned beforehand wins, then one already on this object; a new one is added only
  // when both are absent.
  if (meshFilter == nullptr) meshFilter = Object().GetComponent<host::MeshRenderer>();
  if (meshFilter == nullptr) meshFilter = &Object().AddComponent<host::MeshRenderer>();
  meshFilter->SetMesh(mesh);
}

void MMVoxelRenderer::OnStart() {
  if (!data || voxelParticleSystem == nullptr) return;
  voxelParticleSystemRender = voxelParticleSystem;
  if (model != nullptr) modelRender = model->GetComponent<host::Renderer>();
  MMVoxelData& content = data->content;
  // Copied here, so the loop does not depend on the vectors that the accessors rebuild.
  const std::vector<host::Vec3> at = content.Positions();
  const std::vector<host::Color32> palette = content.Colors();
  count = static_cast<int>(at.size());
  voxelcache.assign(static_cast<size_t>(count), {});
  int k = 0;
  for (size_t i = 0; i < at.size(); ++i) {
    if (content.VisabilityMask().at(i) == 0) continue;
    // Particles are packed from the front while i also steps over voxels with mask 0, so k can
    // fall behind i. Only the first k cache entries are filled, and k is the count handed to the
    // particle system.
    host::ParticleCloud::Particle& p = voxelcache[static_cast<size_t>(k)];
    p.position = at[i];
    p.remainingLifetime = 10000.0f;
    p.startSize = 1.0f;
    p.startColor = palette.at(static_cast<size_t>(content.ColorIndexes().at(i)));
    p.startLifetime = 10000.0f;
    ++k;
  }
  voxelParticleSystem->SetMaxParticles(k);
  voxelParticleSystem->SetParticles(voxelcache, k);
  voxelParticleSystem->Play();
}

void MMVoxelRenderer::OnUpdate() {
  // Applied on each update, so a change to drawVoxel shows at the next one. Exactly one of the two
  // renderers is enabled when both are set; the references stay null if OnStart left early.
  if (voxelParticleSystemRender != nullptr) voxelParticleSystemRender->SetEnabled(drawVoxel);
  if (modelRender != nullptr) modelRender->SetEnabled(!drawVoxel);
}

}  // namespace Kovra::Pemdra
