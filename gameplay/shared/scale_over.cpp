#include "gameplay/shared/scale_over.h"

#include "host/engine/engine.h"
#include "host/tween/tween_service.h"

void ScaleOver(host::Transform& transform, host::Vec3 to, float duration) {
  host::Engine* engine = host::Engine::TryCurrent();
  host::TweenService* tweens = engine != nullptr ? host::TweenService::TryOf(*engine) : nullptr;
  if (tweens == nullptr || duration <= 0.0f) {
    transform.SetLocalScale(to);
    return;
  }
  tweens->Scale(transform, to, duration);
}
