/*
 * Finds the ripple effect among this object's components and shares it statically, so that callers
 * can start a ripple without a handler.
 */
#include "gameplay/camera/ripple_effect_handler.h"

#include "gameplay/camera/camera_helper.h"
#include "host/scene/scene_object.h"

void RippleEffectHandler::OnCreate() {
  for (host::Component* component : Object().GetComponents<host::Component>()) {
    if (auto* effect = dynamic_cast<IRippleImageEffect*>(component)) {
      rippleEffect = effect;
      owner = this;
      return;
    }
  }
}

// The effect lives on this handler's object, so it goes with the handler.
void RippleEffectHandler::OnDestroy() {
  // A handler that is not the current owner must leave the shared pointer to the one that is.
  if (owner != this) return;
  rippleEffect = nullptr;
  owner = nullptr;
}

void RippleEffectHandler::DoRippleEffect(host::Vec2 position) {
  const host::Camera* camera = CameraHelper::GetMainCamera();
  if (rippleEffect == nullptr || camera == nullptr) return;
  const host::Vec3 viewport = camera->WorldToViewportPoint(host::Vec3(position.x, position.y, 0));
  // The effect's y axis runs downwards, so a viewport y of 0.25 becomes 0.75.
  rippleEffect->PlayRipple(host::Vec2(viewport.x, 1.0f - viewport.y));
}
