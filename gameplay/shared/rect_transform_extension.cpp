/*
 * Reads and changes a rectangle transform's size and pivot, converting between the game's Size and
 * the host's vectors.
 */
#include "gameplay/shared/rect_transform_extension.h"

#include "host/scene/transform.h"

::Size RectTransformExtension::GetSize(const host::RectTransform& rect) { return ::Size(rect.Width(), rect.Height()); }

void RectTransformExtension::SetSize(host::RectTransform& rect, ::Size size) {
  rect.SetSize(host::Vec2(size.width, size.height));
}

void RectTransformExtension::SetSize(host::RectTransform& rect, host::Vec2 size) { rect.SetSize(size); }

void RectTransformExtension::SetPivot(host::RectTransform& rect, host::Vec2 pivot) {
  const host::Vec2 change = pivot - rect.Pivot();
  const host::Vec3 scale = rect.GetTransform().LocalScale();
  // Moving the pivot's x from 0 to 0.5 on a width of 200 at scale 0.5 shifts the position by 50.
  const host::Vec2 shift(change.x * rect.Width() * scale.x, change.y * rect.Height() * scale.y);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
}
