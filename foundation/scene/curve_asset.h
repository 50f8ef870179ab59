#pragma once

#include <optional>
#include <string_view>

#include "host/tween/curve.h"

// An authored curve kept as content, so several components can share one tuning. A
// resource holds {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}; the
// tangents may be left out (flat) or given as "Infinity" to hold a value until the
// next key.
class CurveAsset {
 public:
  host::AnimationCurve curve;

  // The asset named like any resource ("curves/HomeCamera"). A missing resource or a
  // malformed one is logged and reads as nothing.
  static std::optional<CurveAsset> Load(std::string_view name);
};
