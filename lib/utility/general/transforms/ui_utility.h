#pragma once

#include "host/ui/rect_transform.h"
#include "host/ui/scroll_view.h"

namespace Kovra::Extensions::UIUtility {

inline constexpr const char* _SCROLL_RECT_CONTENT_ERROR = "Could not retrieve content transform.";
inline constexpr const char* _SCROLL_RECT_VIEWPORT_ERROR = "Could not retrieve viewport transform.";

// The vertical normalised position (1 top, 0 bottom) that shows rect at the fraction
// viewportAlignment of the viewport's height; a negative pivot keeps rect's own pivot.
float VerticalNormalizedPositionForRect(const host::ScrollView& scrollRect, const host::RectTransform& rect,
                                        float viewportAlignment, float pivot);
float HorizontalNormalizedPositionForRect(const host::ScrollView& scrollRect, const host::RectTransform& rect,
                                          float viewportAlignment);
float AdjustPivotY(float objY, const host::RectTransform& rect, float pivot);

}  // namespace Kovra::Extensions::UIUtility
