/*
 * Stores values on a regular 3D lattice and finds them by node index or by world position. A
 * position is mapped into fractional index space, truncated to a node and turned into an offset in
 * one flat array, so both kinds of lookup end in the same range check. The bucket grid wraps such
 * a lattice with a list as the node value and adds rules for duplicates, searching and removal.
 * Moving the box changes only the mapping: contents stay at their nodes, so a caller that filed
 * entries by position has to file them again.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/math/bounds.h"
#include "host/math/vec3.h"
#include "lib/utility/geometry/math/float_extensions.h"
#include "lib/utility/geometry/shapes/bounds_volumes.h"

namespace Kovra::Pemdra {

// A lattice of (width + 1) × (height + 1) × (depth + 1) nodes laid over a box, one T per
// node. Node (i, j, k) sits at min + (i / width, j / height, k / depth) × (max − min).
// The plain forms check their coordinates (IndexOutOfRangeException); the Try forms
// answer false instead.
template <typename T>
class SpatialType {
 public:
  // The sizes count the gaps between nodes, so the private constructor runs first to fix the node
  // counts and storage; the spacing worked out from the box divides by those counts.
  SpatialType(int width, int height, int depth, const MMBounds& b) : SpatialType(width, height, depth) {
    UpdateWorldPosition(b);
    Reset();
  }
  SpatialType(int width, int height, int depth, const host::Bounds& b) : SpatialType(width, height, depth) {
    UpdateWorldPosition(b);
    Reset();
  }

  // Answers the number of nodes, one more than the size given to the constructor: a grid built
  // with width 4 answers 5, and its valid x indexes run from 0 to 4. Loops can run to this value,
  // but passing it on as another grid's width makes that grid one node larger.
  int Width() const { return x_width; }
  int Height() const { return y_height; }
  int Depth() const { return z_depth; }
  host::Vec3 CellSize() const { return cellSpatialSize; }
  host::Vec3 Min() const { return minWorld; }
  host::Vec3 Max() const { return maxWorld; }

  // The two forms differ only on an axis with a single node, where this one reports the whole
  // extent as the cell size and the MMBounds one reports 0.
  void UpdateWorldPosition(const host::Bounds& b) { Update(b, true); }
  void UpdateWorldPosition(const MMBounds& b) { Update(b.bounds, false); }

  // The result keeps its fraction, which tells how far the point lies between two nodes;
  // LocationCell does the truncation when a node is wanted.
  host::Vec3 GetSpatialIndex(host::Vec3 p) const {
    return Mathx::MathfExtensions::Map(p, minWorld, maxWorld, host::Vec3::Zero(), maxIndex);
  }
  host::Vec3 GetPositionForIndex(int x, int y, int z) const {
    host::Vec3 p = Mathx::MathfExtensions::Map({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                                               host::Vec3::Zero(), maxIndex, minWorld, maxWorld);
    // An axis of size 0 has the empty index range 0 to 0, and mapping from it can divide zero by
    // zero. The NaN is replaced by 0 so that it does not spread into later arithmetic.
    if (std::isnan(p.x)) p.x = 0.0f;
    if (std::isnan(p.y)) p.y = 0.0f;
    if (std::isnan(p.z)) p.z = 0.0f;
    return p;
  }
  // Strict on both sides: a point exactly on a face counts as outside, and so does every point
  // when the box is flat on some axis. A NaN coordinate fails the comparisons and is outside too.
  // The Try forms that take a location rely on this test.
  bool IsPositionInside(host::Vec3 p) const {
    return minWorld.x < p.x && p.x < maxWorld.x && minWorld.y < p.y && p.y < maxWorld.y && minWorld.z < p.z &&
           p.z < maxWorld.z;
  }
  // The limits are node counts, so the last node on each axis is still inside: for width 4, index
  // 4 passes and 5 fails.
  bool IsIndexInside(int i, int j, int k) const {
    return 0 <= i && i <= x_width - 1 && 0 <= j && j <= y_height - 1 && 0 <= k && k <= z_depth - 1;
  }

  void SetAtIndex(const T& value, int x, int y, int z) { Cell(x, y, z) = value; }
  bool TrySetAtIndex(const T& value, int x, int y, int z) {
    if (!IsIndexInside(x, y, z)) return false;
    Cell(x, y, z) = value;
    return true;
  }
  // The reference points into the grid's own storage. Nothing resizes that storage after
  // construction, so it survives later writes, Reset and a moved box.
  T& GetAtIndex(int x, int y, int z) { return Cell(x, y, z); }
  bool TryGetAtIndex(int x, int y, int z, T& result) {
    if (!IsIndexInside(x, y, z)) {
      // A miss overwrites the caller's variable as well, so an earlier value in it does not
      // survive a failed lookup.
      result = T{};
      return false;
    }
    result = Cell(x, y, z);
    return true;
  }
  // Direct access for callers that keep node contents in place.
  T* TryGetAtIndex(int x, int y, int z) { return IsIndexInside(x, y, z) ? &Cell(x, y, z) : nullptr; }
  void SetAtLocation(const T& value, host::Vec3 position) { LocationCell(position) = value; }
  bool TrySetAtLocation(const T& value, host::Vec3 position) {
    if (!IsPositionInside(position)) return false;
    LocationCell(position) = value;
    return true;
  }
  T& GetAtLocation(host::Vec3 location) { return LocationCell(location); }
  bool TryGetAtLocation(host::Vec3 location, T& result) {
    if (!IsPositionInside(location)) {
      result = T{};
      return false;
    }
    result = LocationCell(location);
    return true;
  }
  T* TryGetAtLocation(host::Vec3 location) { return IsPositionInside(location) ? &LocationCell(location) : nullptr; }
  // Puts a default value in each node, leaving the box and the node counts as they are.
  void Reset() {
    for (Slot& slot : cells) slot.value = T{};
  }

 private:
  // Wrapping the value keeps a real T in memory for each node. A plain vector of bool packs its
  // elements into bits and could not hand out the T& that Cell returns.
  struct Slot {
    T value{};
  };

  SpatialType(int width, int height, int depth)
      : x_width(width + 1), y_height(height + 1), z_depth(depth + 1),
        maxIndex{static_cast<float>(width), static_cast<float>(height), static_cast<float>(depth)} {
    // Checked before the resize below, where a negative count converted to size_t would become an
    // enormous number. Zero is allowed and gives one node on that axis.
    if (width < 0 || height < 0 || depth < 0) {
      throw System::ArgumentOutOfRangeException("Grid sizes must not be negative.", "width");
    }
    cells.resize(static_cast<size_t>(x_width) * static_cast<size_t>(y_height) * static_cast<size_t>(z_depth));
  }

  void Update(const host::Bounds& b, bool boxForm) {
    minWorld = b.Min();
    maxWorld = b.Max();
    const host::Vec3 size{Mathx::MathfExtensions::Dist(minWorld.x, maxWorld.x),
                          Mathx::MathfExtensions::Dist(minWorld.y, maxWorld.y),
                          Mathx::MathfExtensions::Dist(minWorld.z, maxWorld.z)};
    // An extent has one gap fewer than it has nodes: 10 units over 6 nodes is 10 / 5 = 2 per step.
    // A single node has no gap, and the test avoids dividing by zero.
    const auto spacing = [](float extent, int nodes) { return nodes == 1 ? 0.0f : extent / static_cast<float>(nodes - 1); };
    cellIndexSize = {spacing(size.x, x_width), spacing(size.y, y_height), spacing(size.z, z_depth)};
    const auto cell = [boxForm](float extent, int nodes) {
      if (nodes > 1) return extent / static_cast<float>(nodes - 1);
      return boxForm ? extent : 0.0f;
    };
    cellSpatialSize = {cell(size.x, x_width), cell(size.y, y_height), cell(size.z, z_depth)};
  }

  // The single way into the storage by index, so the range check here covers each plain form. With
  // 3 × 4 × 5 nodes, (1, 2, 3) lands at (1 × 4 + 2) × 5 + 3 = 33. The factors are widened first so
  // that large grids do not overflow an int.
  T& Cell(int x, int y, int z) {
    if (!IsIndexInside(x, y, z)) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return cells[(static_cast<size_t>(x) * static_cast<size_t>(y_height) + static_cast<size_t>(y)) *
                     static_cast<size_t>(z_depth) +
                 static_cast<size_t>(z)]
        .value;
  }

  // A non-finite or out-of-range index (a flat axis, a point outside) is outside the grid.
  T& LocationCell(host::Vec3 location) {
    const host::Vec3 n = GetSpatialIndex(location);
    const auto truncate = [](float f) {
      // Converting a float that does not fit an int is undefined behaviour, so the range is tested
      // before the cast. The condition is written as a negation because NaN fails both comparisons
      // and must end up in the throw.
      if (!(f > -2147483648.0f && f < 2147483648.0f)) {
        throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
      }
      // Drops the fraction instead of rounding: an index of 2.9 gives node 2, so a node gathers
      // the points from itself up to the next node.
      return static_cast<int>(f);
    };
    return Cell(truncate(n.x), truncate(n.y), truncate(n.z));
  }

  int x_width, y_height, z_depth;
  host::Vec3 minWorld, maxWorld;
  host::Vec3 maxIndex;
  host::Vec3 cellSpatialSize;
  host::Vec3 cellIndexSize;
  std::vector<Slot> cells;  // x outermost, z innermost
};

// A bucket grid: every node of the lattice holds its own list of T.
template <typename T>
class SpatialList {
 public:
  using Bucket = std::vector<T>;

  SpatialList(int width, int height, int depth, const MMBounds& b) : list(width, height, depth, b) {}
  SpatialList(int width, int height, int depth, const host::Bounds& b) : list(width, height, depth, b) {}

  int Width() const { return list.Width(); }
  int Height() const { return list.Height(); }
  int Depth() const { return list.Depth(); }
  host::Vec3 CellSize() const { return list.CellSize(); }
  host::Vec3 Min() const { return list.Min(); }
  host::Vec3 Max() const { return list.Max(); }
  void UpdateWorldPosition(const MMBounds& b) { list.UpdateWorldPosition(b); }
  host::Vec3 GetSpatialIndex(host::Vec3 p) const { return list.GetSpatialIndex(p); }
  bool IsIndexInside(int i, int j, int k) const { return list.IsIndexInside(i, j, k); }
  bool IsPositionInside(host::Vec3 p) const { return list.IsPositionInside(p); }

  // Replaces the node's whole list with a copy of the given one; the Add methods are the ones that
  // extend it.
  void SetAtIndex(const Bucket& value, int x, int y, int z) { list.SetAtIndex(value, x, y, z); }
  bool TrySetAtIndex(const Bucket& value, int x, int y, int z) { return list.TrySetAtIndex(value, x, y, z); }
  Bucket& GetAtIndex(int x, int y, int z) { return list.GetAtIndex(x, y, z); }
  bool TryGetAtIndex(int x, int y, int z, Bucket& result) { return list.TryGetAtIndex(x, y, z, result); }
  // The node's own list, or null outside the grid (no copy).
  Bucket* TryGetAtIndex(int x, int y, int z) { return list.TryGetAtIndex(x, y, z); }
  void SetAtLocation(const Bucket& value, host::Vec3 position) { list.SetAtLocation(value, position); }
  bool TrySetAtLocation(const Bucket& value, host::Vec3 position) { return list.TrySetAtLocation(value, position); }
  Bucket& GetAtLocation(host::Vec3 location) { return list.GetAtLocation(location); }
  bool TryGetAtLocation(host::Vec3 location, Bucket& result) { return list.TryGetAtLocation(location, result); }

  // Keeps duplicates and throws outside the grid.
  void AddAtIndex(const T& value, int i, int j, int k) { GetAtIndex(i, j, k).push_back(value); }
  void AddAtLocation(const T& value, host::Vec3 location) { GetAtLocation(location).push_back(value); }
  // Goes through the pointer lookup, so the node's list is extended in place and a null pointer
  // stands for a miss.
  bool TryAddAtIndex(const T& value, int i, int j, int k) { return Append(list.TryGetAtIndex(i, j, k), value, false); }
  bool TryAddAtLocation(const T& value, host::Vec3 location) {
    return Append(list.TryGetAtLocation(location), value, false);
  }
  // Compares with each entry already in the node, so T needs operator== and the cost grows with
  // the list. Only this node is searched; the same value may still sit in others.
  void AddWithoutDuplicatesAtIndex(const T& value, int i, int j, int k) { AddUnique(GetAtIndex(i, j, k), value); }
  void AddWithoutDuplicatesAtLocation(const T& value, host::Vec3 location) { AddUnique(GetAtLocation(location), value); }
  bool TryAddWithoutDuplicatesAtIndex(const T& value, int i, int j, int k) {
    return Append(list.TryGetAtIndex(i, j, k), value, true);
  }
  bool TryAddWithoutDuplicatesAtLocation(const T& value, host::Vec3 location) {
    return Append(list.TryGetAtLocation(location), value, true);
  }
  // False means the node exists but does not hold the value; a node outside the grid throws
  // instead.
  bool RemoveAtIndex(const T& value, int i, int j, int k) { return RemoveFrom(GetAtIndex(i, j, k), value); }
  bool RemoveAtLocation(const T& value, host::Vec3 position) { return RemoveFrom(GetAtLocation(position), value); }
  // The visitor returns true while nothing has been removed, so the walk ends at the first node
  // that held the value. If nodes (0, 0, 1) and (2, 0, 0) both hold it, only the entry in (0, 0,
  // 1) goes.
  bool Remove(const T& value) {
    bool removed = false;
    ForEachNode([&](Bucket& bucket) { return !(removed = RemoveFrom(bucket, value)); });
    return removed;
  }
  void ClearAtIndex(int i, int j, int k) { GetAtIndex(i, j, k).clear(); }
  void ClearAtLocation(host::Vec3 location) { GetAtLocation(location).clear(); }
  // Clearing a vector keeps its capacity, so a grid that is emptied and refilled repeatedly can
  // reuse its memory.
  void ClearAll() {
    ForEachNode([](Bucket& bucket) {
      bucket.clear();
      return true;
    });
  }
  void Reset() { ClearAll(); }

 private:
  static void AddUnique(Bucket& bucket, const T& value) {
    if (std::find(bucket.begin(), bucket.end(), value) == bucket.end()) bucket.push_back(value);
  }
  // The result says whether the node exists, not whether the list grew: a duplicate refused in
  // unique mode still answers true.
  static bool Append(Bucket* bucket, const T& value, bool unique) {
    if (bucket == nullptr) return false;
    if (unique) {
      AddUnique(*bucket, value);
    } else {
      bucket->push_back(value);
    }
    return true;
  }
  // Takes out the first equal entry only and keeps the order of the rest; the entries after it
  // shift down, which invalidates iterators to them.
  static bool RemoveFrom(Bucket& bucket, const T& value) {
    const auto it = std::find(bucket.begin(), bucket.end(), value);
    if (it == bucket.end()) return false;
    bucket.erase(it);
    return true;
  }
  // Visits the nodes x outermost, then y, then z, while visit returns true.
  template <typename F>
  void ForEachNode(F&& visit) {
    for (int i = 0; i < Width(); ++i) {
      for (int j = 0; j < Height(); ++j) {
        for (int k = 0; k < Depth(); ++k) {
          if (!visit(list.GetAtIndex(i, j, k))) return;
        }
      }
    }
  }

  SpatialType<Bucket> list;
};

}  // namespace Kovra::Pemdra
