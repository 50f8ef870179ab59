#pragma once

// Unclamped linear remap of value from [from1, to1] onto [from2, to2].
class MixExtensions {
 public:
  static float Remap(float value, float from1, float to1, float from2, float to2) {
    return from2 + (to2 - from2) * (value - from1) / (to1 - from1);
  }
};
