#pragma once

#include "host/device/screen.h"
#include "host/math/color.h"
#include "host/math/ray.h"
#include "host/math/rect.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"

namespace host {

// An orthographic camera looking along its object's forward axis (+z unrotated). The
// orthographic size is half the visible height in world units; the visible width follows
// the screen's aspect. Viewport points run from (0, 0) at the bottom-left to (1, 1) at the
// top-right; screen points are pixels with the same orientation. The z of a converted
// point is its distance in front of the camera.
class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera on an active object tagged "MainCamera" in the current
  // engine's scene, nullptr when there is none.
  static Camera* Main();

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // The view volume as the engine describes it, for debug drawing of cameras. The host
  // draws every camera orthographically; a perspective description changes only that.
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  static float Aspect(Vec2 screenSize) { return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f; }
  // World units per screen pixel at this size.
  float UnitsPerPixel(Vec2 screenSize = Screen::Size()) const;
  // The world rectangle the camera sees, in the plane of its position.
  Rect VisibleWorldRect(Vec2 screenSize = Screen::Size()) const;

  Vec3 WorldToViewportPoint(Vec3 world, Vec2 screenSize = Screen::Size()) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport, Vec2 screenSize = Screen::Size()) const;
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize = Screen::Size()) const;
  Vec3 ScreenToWorldPoint(Vec3 screen, Vec2 screenSize = Screen::Size()) const;
  static Vec3 ViewportToScreenPoint(Vec3 viewport, Vec2 screenSize = Screen::Size());
  static Vec3 ScreenToViewportPoint(Vec3 screen, Vec2 screenSize = Screen::Size());
  // The ray a tap at the screen point sends into the scene: from the near plane along the
  // camera's forward axis. The point's z is not used.
  Ray ScreenPointToRay(Vec3 screen, Vec2 screenSize = Screen::Size()) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5.0f;
  bool orthographic_ = true;
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 1.0f};
};

}  // namespace host
