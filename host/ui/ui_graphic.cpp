/*
 * Looks the rectangle up on every call instead of storing it.
 */
#include "host/ui/ui_graphic.h"

#include "host/scene/scene_object.h"
#include "host/ui/rect_transform.h"

namespace host {

RectTransform* UIGraphic::Rect() const { return Object().GetComponent<RectTransform>(); }

}  // namespace host
