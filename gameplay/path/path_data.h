#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/tween/catmull_rom_path.h"
#include "host/math/vec3.h"

// One buffered piece: an authored piece lifted to the height where the chain reached, and
// the chain distances at which it begins and ends.
struct PathData {
  std::string PathName;
  std::shared_ptr<const host::CatmullRomPath> Curve;  // the authored curve, before lifting
  float Lift = 0.0f;                       // added to every y
  float Length = 0.0f;
  float StartDistance = 0.0f;
  float EndDistance = 0.0f;

  // The name is copied into the storage the data already has: a slot reused along the
  // path stops allocating once it has held the longest name.
  void Init(std::string_view name, std::shared_ptr<const host::CatmullRomPath> curve, float lift, float length,
            float startDistance);
  bool ContainsThisDistance(float d) const { return StartDistance <= d && d <= EndDistance; }
  host::Vec3 GetPointAtDistance(float d) const;
  // The point at a distance from the piece's own start.
  host::Vec3 GetPointAlong(float along) const;
};
