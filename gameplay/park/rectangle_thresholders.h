#pragma once

#include "gameplay/shared/cut_result.h"

// Raises a cut rectangle to a least width and height, keeping the uncut edge in place.
class RectangleSizeThresholder {
 public:
  // Returns a new result; fails with System::InvalidOperationException when two opposite
  // sides are marked cut.
  static CutResult ApplyThreshold(const CutResult& cutResult, float minWidth, float minHeight);
  static void CheckPrecondition(const CutResult& cutResult);

 private:
  static void ThresholdsWidth(CutResult& result, float minWidth);
  static void ThresholdsHeight(CutResult& result, float minHeight);
};

// Cuts the longer side of a rectangle down until short / long reaches a least ratio.
class RectangleRatioThresholder {
 public:
  static CutResult ApplyThreshold(const CutResult& cutResult, float minRatio);
  static float GetRatio(float maxEdge, float minEdge) { return minEdge / maxEdge; }

 private:
  static float AdjustX(const CutResult& result, float oldWidth, float newWidth);
  static float AdjustY(const CutResult& result, float oldHeight, float newHeight);
};
