/*
 * Builds rectangles from a transform's position and a size, with the rectangle-transform overloads
 * reading their own size and passing it on.
 */
#include "gameplay/park/rectangle_extractor.h"

#include "host/scene/transform.h"
#include "host/ui/rect_transform.h"

Rectangle RectangleExtractor::ExtractRectangle(const host::RectTransform& rectTransform) {
  return ExtractRectangle(rectTransform.GetTransform(), ::Size(rectTransform.Width(), rectTransform.Height()));
}

Rectangle RectangleExtractor::ExtractLocalRectangle(const host::RectTransform& rectTransform) {
  return ExtractLocalRectangle(rectTransform.GetTransform(), ::Size(rectTransform.Width(), rectTransform.Height()));
}

Rectangle RectangleExtractor::ExtractRectangle(const host::Transform& transform, ::Size size) {
  const host::Vec3 p = transform.Position();
  return Rectangle(p.x, p.y, size.width, size.height);
}

// Uses the local position, so the result is relative to the parent and must not be compared with
// one from ExtractRectangle.
Rectangle RectangleExtractor::ExtractLocalRectangle(const host::Transform& transform, ::Size size) {
  const host::Vec3 p = transform.LocalPosition();
  return Rectangle(p.x, p.y, size.width, size.height);
}
