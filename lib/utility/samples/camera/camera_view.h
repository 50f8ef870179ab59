#pragma once

#include <optional>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "lib/utility/runtime/time/pasr_timer.h"

namespace host {
class Camera;
}

namespace Kovra::Examples {

// Frames an orthographic camera between a wide (16:9) and a tall (9:16) setting and zooms
// with a delayed, eased animation.
class CameraView : public host::Component {
 public:
  host::Ref<host::Camera> thisCamera;
  float size916 = 0;
  float size169 = 0;
  float z916 = 0;
  float z169 = 0;
  float zoom = 0;
  bool ACertainCondition = false;

  void ZoomTo(float zoomTo, float delay, float time);
  // One frame of framing and zoom; the per-frame hook calls it with the frame time.
  void Step(float deltaTime);
  float InitialZ() const { return initialZ; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float initialZ = 0;
  float fromZoom = 0;
  float toZoom = 0;
  std::optional<Kovra::Timex::PasrTimer> zoomTimer;
};

}  // namespace Kovra::Examples
