/*
 * Squashes this object's vertical scale and lets it recover. A park only restarts a timer; the
 * per-frame update turns that timer into a scale, and a negative timer means that no squash is
 * running.
 */
#include "gameplay/reactions/char_on_platform_anim_view.h"

#include "registry/pg_sig.h"
#include "host/engine/engine.h"
#include "host/tween/ease.h"

void CharOnPlatformAnimView::OnCreate() {
  initialBodyLocalPos = GetTransform().LocalPosition();
  pgSIG::Char().CharParked.AddListener<&CharOnPlatformAnimView::OnParked>(this);
}

void CharOnPlatformAnimView::OnDestroy() {
  pgSIG::Char().CharParked.RemoveListener<&CharOnPlatformAnimView::OnParked>(this);
}

void CharOnPlatformAnimView::ResetInitialStuff() { GetTransform().SetLocalPosition(initialBodyLocalPos); }

void CharOnPlatformAnimView::SetVerticalScale(float y) {
  host::Vec3 s = GetTransform().LocalScale();
  s.y = y;
  GetTransform().SetLocalScale(s);
}

void CharOnPlatformAnimView::PlayCharOnPlatformAnim() {
  if (IsSquashing()) SetVerticalScale(1.0f);
  elapsed_ = 0.0f;
}

// Down to Scale in half the time, back to 1 in the other half.
void CharOnPlatformAnimView::OnUpdate() {
  if (!IsSquashing()) return;
  elapsed_ += host::Engine::Current().Time().DeltaTime();
  const float half = animationTime / 2.0f;
  // The test on half also ends a squash whose animationTime is zero or less, before the divisions
  // below.
  if (elapsed_ >= animationTime || half <= 0.0f) {
    elapsed_ = -1.0f;
    SetVerticalScale(1.0f);
    return;
  }
  const bool down = elapsed_ < half;
  const float k = host::EaseValue(host::kDefaultEase, down ? elapsed_ / half : (elapsed_ - half) / half);
  // With Scale 0.9, an eased k of 0.5 gives 0.95 in both halves.
  SetVerticalScale(down ? 1.0f + (Scale - 1.0f) * k : Scale + (1.0f - Scale) * k);
}
