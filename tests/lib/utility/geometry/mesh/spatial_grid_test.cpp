/*
 * Exercises a grid that maps positions in a box to stored values, and a variant that keeps a list
 * of values per node. Both can be addressed by integer index or by position, and a position is
 * turned into an index first. The Try forms report an outside target by returning false, while the
 * plain forms of the value grid throw.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/mesh/spatial_grid.h"

namespace {

using Kovra::Pemdra::SpatialList;
using Kovra::Pemdra::SpatialType;
using host::Vec3;

// Two cells per axis over a length of 2 make cells of size 1, so positions and indexes have the
// same numbers in the tests using this box.
const host::Bounds kBox = host::Bounds::FromMinMax({0, 0, 0}, {2, 2, 2});

TEST(SpatialTypeTest, IndexesAndPositions) {
  SpatialType<int> grid(2, 2, 2, kBox);
  // The constructor takes cell counts, and values sit on the nodes between them: 2 cells have 3
  // nodes, indexes 0 to 2.
  EXPECT_EQ(grid.Width(), 3);
  EXPECT_EQ(grid.CellSize(), (Vec3{1, 1, 1}));
  EXPECT_EQ(grid.GetPositionForIndex(2, 0, 1), (Vec3{2, 0, 1}));
  // The index keeps its fraction here; storing cuts it, so (1.5, 0.5, 1.99) lands on node (1, 0,
  // 1).
  EXPECT_EQ(grid.GetSpatialIndex({1.5f, 0.5f, 1.99f}), (Vec3{1.5f, 0.5f, 1.99f}));
  EXPECT_TRUE(grid.TrySetAtLocation(7, {1.5f, 0.5f, 1.99f}));
  EXPECT_EQ(grid.GetAtIndex(1, 0, 1), 7);
  // Positions on a face count as outside, although SetAtLocation below still accepts the maximum
  // corner because its index is in range.
  EXPECT_FALSE(grid.IsPositionInside({0, 1, 1}));
  EXPECT_FALSE(grid.IsPositionInside({2, 1, 1}));
  EXPECT_FALSE(grid.IsIndexInside(3, 0, 0));
  EXPECT_TRUE(grid.IsIndexInside(2, 2, 2));
  // Starts at 9 to show that a failed read overwrites the result with the default value.
  int result = 9;
  EXPECT_FALSE(grid.TryGetAtIndex(3, 0, 0, result));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(grid.TrySetAtIndex(1, -1, 0, 0));
  // The plain forms are checked too.
  EXPECT_THROW(grid.SetAtIndex(1, 3, 0, 0), System::IndexOutOfRangeException);
  EXPECT_THROW(grid.GetAtLocation({5, 0, 0}), System::IndexOutOfRangeException);
  grid.SetAtLocation(4, {2, 2, 2});  // the maximum face reaches the last node
  EXPECT_EQ(grid.GetAtIndex(2, 2, 2), 4);
  grid.Reset();
  EXPECT_EQ(grid.GetAtIndex(2, 2, 2), 0);
}

TEST(SpatialTypeTest, FlatAxes) {
  const host::Bounds flat = host::Bounds::FromMinMax({0, 0, 0}, {4, 2, 2});
  SpatialType<bool> grid(0, 2, 2, flat);
  EXPECT_EQ(grid.Width(), 1);
  // With no cells on x there is one node, and the cell size is the whole width when built from
  // bounds but 0 when built from a volume.
  EXPECT_FLOAT_EQ(grid.CellSize().x, 4);
  EXPECT_EQ(grid.GetPositionForIndex(0, 1, 1).x, 0);
  host::Engine engine;
  auto& volume = engine.GetScene().CreateObject("v").AddComponent<Kovra::Pemdra::MMBounds>();
  volume.bounds = flat;
  SpatialType<bool> fromVolume(0, 2, 2, volume);
  EXPECT_FLOAT_EQ(fromVolume.CellSize().x, 0);
  // A box of no size on an axis: every position there has a non-finite index.
  SpatialType<int> thin(2, 2, 2, host::Bounds::FromMinMax({0, 0, 0}, {2, 2, 0}));
  EXPECT_THROW(thin.GetAtLocation({1, 1, 0}), System::IndexOutOfRangeException);
  int out = 0;
  EXPECT_FALSE(thin.TryGetAtLocation({1, 1, 0}, out));
}

TEST(SpatialListTest, BucketsByIndexAndLocation) {
  SpatialList<int> list(2, 2, 2, kBox);
  EXPECT_TRUE(list.TryAddAtIndex(5, 1, 1, 1));
  // Reports success even though 5 is already there, and leaves the list at one entry.
  EXPECT_TRUE(list.TryAddWithoutDuplicatesAtIndex(5, 1, 1, 1));
  EXPECT_EQ(list.GetAtIndex(1, 1, 1).size(), 1u);
  list.AddAtIndex(5, 1, 1, 1);
  EXPECT_EQ(list.GetAtIndex(1, 1, 1).size(), 2u);
  // Removal takes out one copy per call, so the two 5s need two calls and the third finds none.
  EXPECT_TRUE(list.RemoveAtIndex(5, 1, 1, 1));
  EXPECT_TRUE(list.RemoveAtIndex(5, 1, 1, 1));
  EXPECT_FALSE(list.RemoveAtIndex(5, 1, 1, 1));
  EXPECT_FALSE(list.TryAddAtIndex(5, 9, 0, 0));
  list.AddAtLocation(6, {0.5f, 0.5f, 0.5f});
  list.AddWithoutDuplicatesAtLocation(6, {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(list.GetAtIndex(0, 0, 0), std::vector<int>{6});
  EXPECT_FALSE(list.TryAddAtLocation(6, {3, 0, 0}));
  // Takes no index: the value is searched for across the nodes.
  EXPECT_TRUE(list.Remove(6));
  EXPECT_FALSE(list.Remove(6));
  list.AddAtIndex(1, 2, 2, 2);
  list.ClearAll();
  EXPECT_TRUE(list.GetAtIndex(2, 2, 2).empty());
  list.AddAtIndex(1, 2, 2, 2);
  list.Reset();
  EXPECT_FALSE(list.Remove(1));
}

}  // namespace
