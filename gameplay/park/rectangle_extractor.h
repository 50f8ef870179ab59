#pragma once

#include "gameplay/shared/rectangle.h"
#include "gameplay/shared/size.h"

namespace host {
class RectTransform;
class Transform;
}  // namespace host

// The centre-based rectangle of a sized object: its x and y with its width and height,
// unscaled. A rectangle transform carries its size; the zones and the character's sizers
// keep theirs beside a plain transform, so they hand it over.
class RectangleExtractor {
 public:
  static Rectangle ExtractRectangle(const host::RectTransform& rectTransform);
  static Rectangle ExtractLocalRectangle(const host::RectTransform& rectTransform);
  static Rectangle ExtractRectangle(const host::Transform& transform, ::Size size);
  static Rectangle ExtractLocalRectangle(const host::Transform& transform, ::Size size);
};
