/*
 * Sets the camera's orthographic size and depth each frame from the screen shape and the current
 * zoom, which ZoomTo animates through a timer advanced in Step.
 */
#include "lib/utility/samples/camera/camera_view.h"

#include <algorithm>

#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/render/camera.h"
#include "host/scene/transform.h"
#include "lib/utility/runtime/tween/easing.h"

namespace Kovra::Examples {
namespace {

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void CameraView::ZoomTo(float zoomTo, float delay, float time) {
  // Starting from the current zoom lets a new call interrupt a running one without a jump.
  fromZoom = zoom;
  toZoom = zoomTo;
  zoomTimer.emplace(0.0f, 0.0f, delay, time);
  zoomTimer->Reset();
}

void CameraView::OnStart() {
  if (thisCamera != nullptr) initialZ = thisCamera->GetTransform().LocalPosition().z;
}

void CameraView::OnUpdate() {
  host::Engine* engine = host::Engine::TryCurrent();
  Step(engine != nullptr ? engine->Time().DeltaTime() : 0.0f);
}

void CameraView::Step(float deltaTime) {
  if (ACertainCondition && zoomTimer && !zoomTimer->isFinished()) {
    const float envelope = zoomTimer->Tick(deltaTime);
    const float factor =
        std::clamp(Kovra::Tweening::Easing::EaseInOut(1.0 - envelope, Kovra::Tweening::EasingType::Quadratic), 0.0f,
                   1.0f);
    zoom = fromZoom + (toZoom - fromZoom) * factor;
  }
  if (thisCamera == nullptr) return;
  // Gives 0 at 16:9 (height/width 0.5625) and 1 at a ratio of 1.125; a square screen gives about
  // 0.78. Taller screens exceed 1 and are clamped by Lerp.
  const float a = (static_cast<float>(host::Screen::Height()) / static_cast<float>(host::Screen::Width()) - 0.5625f) *
                  1.7777778f;
  // Zoom 1 halves the size and, below, removes the depth offset.
  thisCamera->SetOrthographicSize(Lerp(size169, size916, a) * (1 - zoom * 0.5f));
  host::Transform& transform = thisCamera->GetTransform();
  host::Vec3 position = transform.LocalPosition();
  position.z = initialZ + Lerp(z169, z916, a) * (1 - zoom);
  transform.SetLocalPosition(position);
}

}  // namespace Kovra::Examples
