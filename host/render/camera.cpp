/*
 * Keeps one list of enabled cameras for the whole process and converts points between world,
 * viewport and screen. OnEnable and OnDisable maintain the list that Main searches. Screen
 * conversions only scale by the pixel size and pass through viewport space, where
 * WorldToViewportPoint and ViewportToWorldPoint do the camera's share. Those two must stay
 * inverses of each other, or a round trip would shift the point.
 */
#include "host/render/camera.h"

#include <algorithm>
#include <vector>

#include "host/engine/engine.h"
#include "host/scene/scene_object.h"

namespace host {
namespace {

// Enabled cameras in the order they were enabled, so finding the main one costs no
// scene walk.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::Main() {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return nullptr;
  const Scene& scene = engine->GetScene();
  for (Camera* camera : EnabledCameras()) {
    const SceneObject& object = camera->Object();
    // The list spans scenes, so cameras of another scene are skipped, as are those already being
    // destroyed.
    if (&object.GetScene() != &scene || object.IsBeingDestroyed() || camera->IsBeingDestroyed()) continue;
    if (object.Tag() == kMainCameraTag && camera->IsActiveAndEnabled()) return camera;
  }
  return nullptr;
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
  auto& cameras = EnabledCameras();
  // remove keeps the order of the remaining cameras, on which Main's choice of the first match
  // depends.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

float Camera::UnitsPerPixel(Vec2 screenSize) const {
  // At size 5 and a height of 1000 pixels this is 10 / 1000 = 0.01 units.
  return screenSize.y > 0.0f ? orthographicSize_ * 2.0f / screenSize.y : 0.0f;
}

// Only the position is used; the camera's rotation does not turn the rectangle.
Rect Camera::VisibleWorldRect(Vec2 screenSize) const {
  const Vec3 center = GetTransform().Position();
  const float halfHeight = orthographicSize_;
  const float halfWidth = halfHeight * Aspect(screenSize);
  return Rect::MinMaxRect(center.x - halfWidth, center.y - halfHeight, center.x + halfWidth, center.y + halfHeight);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world, Vec2 screenSize) const {
  const Transform& transform = GetTransform();
  // Undoes position and rotation but not scale, so scaling the camera's object does not zoom the
  // view.
  const Vec3 local = transform.Rotation().Inverse() * (world - transform.Position());
  const float halfHeight = orthographicSize_;
  const float halfWidth = halfHeight * Aspect(screenSize);
  // A size of 0 would divide by zero below, so every point lands in the middle of the view.
  if (halfHeight == 0.0f) return {0.5f, 0.5f, local.z};
  // At size 5 and aspect 2 the half width is 10, so a point 5 units to the right gives 0.5 + 5 /
  // 20 = 0.75.
  return {0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport, Vec2 screenSize) const {
  const float halfHeight = orthographicSize_;
  const float halfWidth = halfHeight * Aspect(screenSize);
  const Vec3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world, screenSize), screenSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, Vec2 screenSize) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen, screenSize), screenSize);
}

Ray Camera::ScreenPointToRay(Vec3 screen, Vec2 screenSize) const {
  // The near distance goes in as z, which the conversion carries through unchanged as the depth in
  // front of the camera.
  const Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane_}, screenSize);
  return Ray(origin, GetTransform().Forward());
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport, Vec2 screenSize) {
  return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen, Vec2 screenSize) {
  // A screen without width or height gives 0 here instead of a division by zero.
  const float x = screenSize.x != 0.0f ? screen.x / screenSize.x : 0.0f;
  const float y = screenSize.y != 0.0f ? screen.y / screenSize.y : 0.0f;
  return {x, y, screen.z};
}

}  // namespace host
