/*
 * Sets a transform's local scale through the current engine's tween service, or writes the target
 * at once when there is no service or the duration is not positive.
 */
#include "gameplay/shared/scale_over.h"

#include "host/engine/engine.h"
#include "host/tween/tween_service.h"

host::TweenService* ActiveTweens() {
  host::Engine* engine = host::Engine::TryCurrent();
  return engine != nullptr ? host::TweenService::TryOf(*engine) : nullptr;
}

void ScaleOver(host::Transform& transform, host::Vec3 to, float duration) {
  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr || duration <= 0.0f) {
    transform.SetLocalScale(to);
    return;
  }
  tweens->Scale(transform, to, duration);
}
