/*
 * Expresses a cut rectangle as fractions of a whole one, either as a scale or as a placed clip
 * rectangle. The scale is checked before it divides, while the clip path maps its input without a
 * check. The transform overload only supplies the centre and leaves the mapping to the other.
 */
#include "gameplay/park/rectangle_adapters.h"

#include "host/errors/exceptions.h"
#include "foundation/math/gmath.h"
#include "host/scene/transform.h"

using Morvane::Library::Math::GMath;

host::Vec2 RectangleScaleAdapter::GetScale(const Rectangle& rectangle, float entireWidth, float entireHeight) const {
  CheckPrecondition(rectangle, entireWidth, entireHeight);
  return host::Vec2(rectangle.Width / entireWidth, rectangle.Height / entireHeight);
}

void RectangleScaleAdapter::CheckPrecondition(const Rectangle& rectangle, float entireWidth,
                                              float entireHeight) const {
  // Equal sizes pass and give a scale of 1. Together the two conditions make the whole size
  // positive, so GetScale never divides by zero; a side that is not a number fails them too.
  const bool exactEntireSize = entireWidth >= rectangle.Width && entireHeight >= rectangle.Height;
  const bool notNegativeSize = rectangle.Width > 0.0f && rectangle.Height > 0.0f;
  if (exactEntireSize && notNegativeSize) return;
  throw System::InvalidOperationException(
      std::string("RectangleScaleAdapter Invalid preconditions:\nexactEntireSize:") +
      (exactEntireSize ? "True" : "False") + ", notNegativeSize:" + (notNegativeSize ? "True" : "False"));
}

Rectangle RectangleClipRectAdapter::GetClipRect(const Rectangle& cut, const host::Transform& clipRectTransform,
                                                float maxRectancleWidth, float maxRectangleHeight) const {
  const host::Vec3 centre = clipRectTransform.Position();
  return GetClipRect(cut, host::Vec2(centre.x, centre.y), maxRectancleWidth, maxRectangleHeight);
}

Rectangle RectangleClipRectAdapter::GetClipRect(const Rectangle& cut, host::Vec2 wholeCentre, float maxRectancleWidth,
                                                float maxRectangleHeight) const {
  const Rectangle whole(wholeCentre.x, wholeCentre.y, maxRectancleWidth, maxRectangleHeight);
  // Rectangles are stored by centre but the result needs corners, so half the size is taken off
  // first. A whole 4 wide centred on 10 starts at 8; a cut 2 wide centred on 11 starts at 10,
  // which gives x 0.5 and width 0.5.
  const float wholeLeft = whole.X - whole.Width / 2.0f;
  const float wholeBottom = whole.Y - whole.Height / 2.0f;
  const float cutLeft = cut.X - cut.Width / 2.0f;
  const float cutBottom = cut.Y - cut.Height / 2.0f;
  return Rectangle(GMath::IntervalMapping(cutLeft, wholeLeft, wholeLeft + whole.Width, 0.0f, 1.0f),
                   GMath::IntervalMapping(cutBottom, wholeBottom, wholeBottom + whole.Height, 0.0f, 1.0f),
                   GMath::IntervalMapping(cut.Width, 0.0f, whole.Width, 0.0f, 1.0f),
                   GMath::IntervalMapping(cut.Height, 0.0f, whole.Height, 0.0f, 1.0f));
}
