/*
 * Adjusts a cut result in two independent ways: one raises sides that are too short, the other
 * shortens a side that is too long for its partner. Both work on a clone, so the caller's result
 * stays as it was, and both use the cut flags to choose which edge stays fixed while the centre
 * moves.
 */
#include "gameplay/park/rectangle_thresholders.h"

#include "host/errors/exceptions.h"

CutResult RectangleSizeThresholder::ApplyThreshold(const CutResult& cutResult, float minWidth, float minHeight) {
  CheckPrecondition(cutResult);
  CutResult result = cutResult.Clone();
  if (minWidth > cutResult.Rectangle.Width) ThresholdsWidth(result, minWidth);
  if (minHeight > cutResult.Rectangle.Height) ThresholdsHeight(result, minHeight);
  return result;
}

void RectangleSizeThresholder::CheckPrecondition(const CutResult& cutResult) {
  const CutInfo& cut = cutResult.CutInfo;
  if ((cut.Left && cut.Right) || (cut.Top && cut.Bottom)) {
    throw System::InvalidOperationException(
        "The rectangle can be cutted in max one horizontal direction and max one vertical direction");
  }
}

void RectangleSizeThresholder::ThresholdsWidth(CutResult& result, float minWidth) {
  Rectangle& r = result.Rectangle;
  // The centre moves by half the growth. Raising width 1 to 3 with Left set moves X by -1, so the
  // right edge stays at X + 0.5; with neither flag set the rectangle grows evenly about its
  // centre.
  const float grow = minWidth - r.Width;
  if (result.CutInfo.Left) {
    r.X -= grow / 2.0f;  // the right edge stays
  } else if (result.CutInfo.Right) {
    r.X += grow / 2.0f;  // the left edge stays
  }
  r.Width = minWidth;
}

void RectangleSizeThresholder::ThresholdsHeight(CutResult& result, float minHeight) {
  Rectangle& r = result.Rectangle;
  const float grow = minHeight - r.Height;
  if (result.CutInfo.Bottom) {
    r.Y -= grow / 2.0f;  // the top edge stays
  } else if (result.CutInfo.Top) {
    r.Y += grow / 2.0f;  // the bottom edge stays
  }
  r.Height = minHeight;
}

CutResult RectangleRatioThresholder::ApplyThreshold(const CutResult& cutResult, float minRatio) {
  CutResult result = cutResult.Clone();
  const float w = result.Rectangle.Width;
  const float h = result.Rectangle.Height;
  if (w > h) {
    if (GetRatio(w, h) < minRatio) {
      // For width 10, height 2 and a least ratio of 0.5, the ratio 0.2 is too low and the width
      // becomes 2 / 0.5 = 4.
      const float newWidth = h / minRatio;
      result.Rectangle.X = AdjustX(result, w, newWidth);
      result.Rectangle.Width = newWidth;
    }
  } else if (GetRatio(h, w) < minRatio) {
    const float newHeight = w / minRatio;
    result.Rectangle.Y = AdjustY(result, h, newHeight);
    result.Rectangle.Height = newHeight;
  }
  return result;
}

float RectangleRatioThresholder::AdjustX(const CutResult& result, float oldWidth, float newWidth) {
  const float x = result.Rectangle.X;
  // Must run before Width is overwritten, since X still belongs to the old width. Going from 10 to
  // 4 moves X by +3 when Left is set, which keeps the right edge, and otherwise by -3, which keeps
  // the left one.
  return result.CutInfo.Left ? x + oldWidth / 2.0f - newWidth / 2.0f : x - oldWidth / 2.0f + newWidth / 2.0f;
}

float RectangleRatioThresholder::AdjustY(const CutResult& result, float oldHeight, float newHeight) {
  const float y = result.Rectangle.Y;
  return result.CutInfo.Bottom ? y + oldHeight / 2.0f - newHeight / 2.0f : y - oldHeight / 2.0f + newHeight / 2.0f;
}
