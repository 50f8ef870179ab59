#pragma once

#include "host/render/camera.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// The game's main camera, for views that turn world points into screen points.
class CameraHelper : public host::Component {
 public:
  static host::Camera* GetMainCamera() { return mainCamera.Get(); }
  // Screen width over height.
  static float GetScreenRatio();

 protected:
  void OnCreate() override;

 private:
  static inline host::Ref<host::Camera> mainCamera;
};
