#pragma once

#include <cstdint>
#include <span>

#include "host/input/touch.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class Camera;
}

namespace Kovra::Examples {

// What the touch handler's messages reach: components of the touched object that
// implement it (not those of its children). A component without it is skipped.
class ITouchMessageReceiver {
 public:
  virtual ~ITouchMessageReceiver() = default;
  virtual void OnPress(bool) {}
  virtual void OnDrag(host::Vec2) {}
  virtual void OnClick() {}
};

// On a camera: turns the first touch into press, drag and click messages for the object
// under it. The host reports the mouse as a touch, so there is no separate mouse path.
class TouchHandler : public host::Component {
 public:
  static inline host::Vec3 worldPos{0, 0, 0};
  static inline host::Vec2 screenPos{0, 0};
  uint32_t eventReceiverMask = 0xFFFFFFFFu;

  // One frame with these touches; the per-frame hook passes the host's.
  void Step(std::span<const host::Touch> touches);
  host::SceneObject* Pressed() const { return mGo.Get(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  host::SceneObject* Raycast(host::Vec2 position);
  void Press(host::Vec2 position);
  void Drag(host::Vec2 position);
  void Release(host::Vec2 position);

  host::Ref<host::Camera> mCam;
  host::Ref<host::SceneObject> mGo;
};

}  // namespace Kovra::Examples
