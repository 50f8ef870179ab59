/*
 * Feeds small voxel matrices to the decoder and checks the palette, positions, visibility masks
 * and outer faces it derives. A cell packs its colour into the low three bytes and its face mask
 * into the top byte. SetVoxelData has to run before the results are read, and GetOuterQuads turns
 * the mask bits into quads.
 */
#include <gtest/gtest.h>

#include "lib/utility/geometry/mesh/voxel.h"

namespace {

using namespace Kovra::Pemdra;
using host::Vec3;

// Builds a model of one cell, so whatever comes out stems from that value and the colour format.
MMVoxelData Single(int32_t value, uint32_t colorFormat = 0) {
  VoxelMatrix matrix(1, 1, 1);
  matrix.At(0, 0, 0) = value;
  MMVoxelData data;
  data.SetVoxelData(matrix, 0, 0, 0, 1, 0, colorFormat, 1);
  return data;
}

constexpr int32_t kRedFull = static_cast<int32_t>(0xFF0000FFu);  // bytes 255, 0, 0, 255 lowest first

TEST(MMVoxelDataTest, DecodesOneVoxel) {
  MMVoxelData data = Single(kRedFull);
  EXPECT_EQ(data.VoxelMaxCount(), 1);
  EXPECT_EQ(data.Colors(), (std::vector<host::Color32>{{255, 0, 0, 255}}));
  EXPECT_EQ(data.ColorIndexes(), std::vector<int>{0});
  EXPECT_EQ(data.VisabilityMask(), std::vector<int>{255});
  EXPECT_EQ(data.Positions(), (std::vector<Vec3>{{-0.5f, 0.5f, -0.5f}}));
  // Mask 255 has all six face bits set, one quad for each side of the cube.
  EXPECT_EQ(data.GetOuterQuads().size(), 6u);
  // Format 1 reads the colour bytes in the opposite order, so the same value turns from red to
  // blue.
  EXPECT_EQ(Single(kRedFull, 1).Colors(), (std::vector<host::Color32>{{0, 0, 255, 255}}));
}

TEST(VoxelMatrixTest, SizesAtTheIntEdges) {
  // Sizes whose product leaves the int range, with a zero among them, and negative sizes
  // hold no cells.
  const struct {
    // 70000 × 70000 is 4.9 billion, beyond a 32-bit int. In {5, −5, −5} the product is a positive
    // 125, so the signs must be checked per axis.
    int x, y, z;
    size_t cells;
  } sizes[] = {{70000, 70000, 0, 0}, {0, 70000, 70000, 0}, {-1, 5, 5, 0}, {5, -5, -5, 0}, {2, 3, 4, 24}};
  for (const auto& s : sizes) {
    const VoxelMatrix matrix(s.x, s.y, s.z);
    EXPECT_EQ(matrix.values.size(), s.cells) << s.x << " x " << s.y << " x " << s.z;
  }
}

TEST(MMVoxelDataTest, EmptyCellsAndSharedPalette) {
  VoxelMatrix zeros(2, 2, 2);
  MMVoxelData empty;
  empty.SetVoxelData(zeros, 0, 0, 0, 1, 0, 0, 1);
  EXPECT_EQ(empty.VoxelMaxCount(), 0);
  EXPECT_TRUE(empty.Positions().empty());
  // Zero cells are not voxels, yet the palette still holds one zero entry.
  EXPECT_EQ(empty.Colors(), (std::vector<host::Color32>{{0, 0, 0, 0}}));

  VoxelMatrix two(2, 1, 1);
  two.At(0, 0, 0) = static_cast<int32_t>(0x10123456u);
  two.At(1, 0, 0) = static_cast<int32_t>(0x08123456u);
  MMVoxelData shared;
  shared.SetVoxelData(two, 0, 0, 0, 1, 0, 0, 1);
  // The two cells differ in the mask byte alone, 0x10 and 0x08, so they share one palette entry.
  EXPECT_EQ(shared.Colors().size(), 1u);
  EXPECT_EQ(shared.ColorIndexes(), (std::vector<int>{0, 0}));
  EXPECT_EQ(shared.GetOuterVoxels(), (std::vector<int>{0, 1}));
}

TEST(MMVoxelDataTest, MaskBitsChooseTheFaces) {
  // Bits 2 to 64 select one face each; 1 and 128 select none.
  const struct {
    uint32_t mask;
    size_t quads;
    Vec3 normal;
  } cases[] = {{8, 1, {0, 1, 0}},  {2, 1, {-1, 0, 0}}, {4, 1, {1, 0, 0}}, {16, 1, {0, -1, 0}},
               {32, 1, {0, 0, -1}}, {64, 1, {0, 0, 1}},  {1, 0, {}},        {128, 0, {}}};
  for (const auto& c : cases) {
    MMVoxelData data = Single(static_cast<int32_t>((c.mask << 24) | 0x00FF00u));
    const auto quads = data.GetOuterQuads();
    ASSERT_EQ(quads.size(), c.quads) << c.mask;
    // Without a quad there is no element 0 to inspect.
    if (c.quads == 0) continue;
    EXPECT_EQ(quads[0].GetNormalArray()[0], c.normal) << c.mask;
    // One voxel is 0.01 across.
    const auto corners = quads[0].GetVertexArray();
    EXPECT_NEAR(Vec3::Distance(corners[0], corners[1]), 0.01f, 1e-6f);
  }
}

}  // namespace
