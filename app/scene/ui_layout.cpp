/*
 * Places an object through its RectTransform, adding one when it has none; Rect leaves the anchors
 * as they are.
 */
#include "app/scene/scene_parts.h"
#include "host/ui/rect_transform.h"

namespace app::scene {

host::RectTransform& Rect(host::SceneObject& object, host::Vec2 position, host::Vec2 size) {
  auto* rect = object.GetComponent<host::RectTransform>();
  if (rect == nullptr) rect = &object.AddComponent<host::RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSize(size);
  return *rect;
}

host::RectTransform& FullScreen(host::SceneObject& object) {
  auto* rect = object.GetComponent<host::RectTransform>();
  if (rect == nullptr) rect = &object.AddComponent<host::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  // With the anchors on the parent's corners, a zero delta makes the size exactly the parent's.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return *rect;
}

}  // namespace app::scene
