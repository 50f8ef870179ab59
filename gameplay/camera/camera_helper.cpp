/*
 * Publishes the camera found on this object to static callers and measures the screen's
 * proportions.
 */
#include "gameplay/camera/camera_helper.h"

#include "host/device/screen.h"
#include "host/scene/scene_object.h"

void CameraHelper::OnCreate() { mainCamera = GetComponent<host::Camera>(); }

float CameraHelper::GetScreenRatio() {
  const host::Vec2 size = host::Screen::Size();
  // A screen of 1080 by 1920 gives 0.5625; a height of zero gives 0.
  return size.y > 0.0f ? size.x / size.y : 0.0f;
}
