/*
 * Computes the scroll position that brings a rect to a chosen place in a scroll view's viewport.
 * The rect's world position is taken into the content's space, shifted by the alignment, and
 * divided by the distance the content can travel.
 */
#include "lib/utility/general/transforms/ui_utility.h"

#include "host/errors/exceptions.h"
#include "host/math/scalar.h"
#include "host/scene/transform.h"

namespace Kovra::Extensions::UIUtility {

namespace {
struct ScrollParts {
  const host::RectTransform& content;
  const host::RectTransform& viewport;
};
// Throws before either pointer is dereferenced, so the returned references are never bound to
// null.
ScrollParts PartsOf(const host::ScrollView& scrollRect) {
  const host::RectTransform* content = scrollRect.Content();
  if (content == nullptr) throw System::InvalidOperationException(_SCROLL_RECT_CONTENT_ERROR);
  const host::RectTransform* viewport = scrollRect.Viewport();
  if (viewport == nullptr) throw System::InvalidOperationException(_SCROLL_RECT_VIEWPORT_ERROR);
  return {*content, *viewport};
}
}  // namespace

// Moves from the rect's own pivot to its top edge, then down to the requested pivot: objY -100,
// height 40, own pivot 0.5 and pivot 1 give -80.
float AdjustPivotY(float objY, const host::RectTransform& rect, float pivot) {
  const float height = rect.Height();
  return objY + (1.0f - rect.Pivot().y) * height - (1.0f - pivot) * height;
}

float VerticalNormalizedPositionForRect(const host::ScrollView& scrollRect, const host::RectTransform& rect,
                                        float viewportAlignment, float pivot) {
  const float a = host::Scalar::Clamp01(viewportAlignment);
  const ScrollParts parts = PartsOf(scrollRect);
  float y = parts.content.GetTransform().InverseTransformPoint(rect.GetTransform().Position()).y;
  if (pivot >= 0.0f) y = AdjustPivotY(y, rect, pivot);
  const float contentHeight = parts.content.Height();
  // With content 1000 high, viewport 200 and y -500, alignment 1 gives c -500 and a result of
  // 0.375; alignment 0 gives c -300 and 0.625.
  const float c = host::Scalar::Clamp(y + (1.0f - a) * parts.viewport.Height(), -contentHeight, 0.0f);
  return host::Scalar::Clamp(c / (contentHeight - parts.viewport.Height()) + 1.0f, 0.0f, 1.0f);
}

float HorizontalNormalizedPositionForRect(const host::ScrollView& scrollRect, const host::RectTransform& rect,
                                          float viewportAlignment) {
  const float a = host::Scalar::Clamp01(viewportAlignment);
  const ScrollParts parts = PartsOf(scrollRect);
  const float x = parts.content.GetTransform().InverseTransformPoint(rect.GetTransform().Position()).x;
  const float width = parts.viewport.Width();
  // Content 1000 wide, viewport 200, x 500 and a 0.5 give 400 / 800 = 0.5.
  return host::Scalar::Clamp((x - a * width) / (parts.content.Width() - width), 0.0f, 1.0f);
}

}  // namespace Kovra::Extensions::UIUtility
