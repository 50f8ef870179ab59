/*
 * Computes the overlap of two equally sized rectangles and which sides of the first one stick out
 * of the second. Intersect checks the input first, because the formulas in Cut hold only under
 * that condition.
 */
#include "gameplay/park/rectangle_intersector.h"

#include <algorithm>
#include <cmath>

#include "host/errors/exceptions.h"
#include "gameplay/shared/float_text.h"
#include "host/log/log.h"

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

CutResult RectangleIntersector::Intersect(const Rectangle& a, const Rectangle& b) {
  CheckPrecondition(a, b);
  return CutResult(Cut(a, b), GetCutInfo(a, b));
}

void RectangleIntersector::CheckPrecondition(const Rectangle& a, const Rectangle& b) {
  const bool equalDimensions =
      std::fabs(a.Width - b.Width) < FloatEpsilon && std::fabs(a.Height - b.Height) < FloatEpsilon;
  const bool overlapped = Rectangle::AreOverlapped(a, b);
  if (equalDimensions && overlapped) return;
  host::Log::Info(FloatText(a.Width) + ", " + FloatText(a.Height) + "\n" + FloatText(b.Width) + ", " +
                  FloatText(b.Height));
  throw System::InvalidOperationException(
      std::string("Rectangle must be equal dimensions and they must be overlapped.\nAreOverlapped:") +
      BoolText(overlapped) + ", EqualDimensions:" + BoolText(equalDimensions));
}

// Takes the size from a alone, and without an overlap the outer fabs would turn the gap into a
// positive width. For width 4 with centres 0 and 1, the overlap is 3 wide and its centre is 2 + 0
// - 1.5 = 0.5, spanning -1 to 2.
Rectangle RectangleIntersector::Cut(const Rectangle& a, const Rectangle& b) {
  const float width = std::fabs(std::fabs(a.X - b.X) - a.Width);
  const float height = std::fabs(std::fabs(a.Y - b.Y) - a.Height);
  const float x = a.Width / 2.0f + std::min(a.X, b.X) - width / 2.0f;
  const float y = a.Height / 2.0f + std::min(a.Y, b.Y) - height / 2.0f;
  return Rectangle(x, y, width, height);
}

CutInfo RectangleIntersector::GetCutInfo(const Rectangle& a, const Rectangle& b) {
  CutInfo info;
  // Equal coordinates set neither flag of that axis.
  info.Bottom = a.Y < b.Y;
  info.Top = b.Y < a.Y;
  info.Left = a.X < b.X;
  info.Right = b.X < a.X;
  return info;
}
