/*
 * Keeps one list of weak sprite references and applies alpha changes, fades and fade completions
 * to them through ApplyOnAllSprites, which skips sprites that are gone. Without a tween service,
 * or with no positive duration, a fade sets its end value at once.
 */
#include "gameplay/views/multiple_sprite_animation_view.h"

#include "gameplay/shared/scale_over.h"
#include "host/tween/tween_service.h"

void MultipleSpriteAnimationView::OnCreate() { CollectSprites(); }

void MultipleSpriteAnimationView::OnEnable() {
  if (sprites_.empty()) CollectSprites();
  // A zone that faded to 0 after a park is enabled again when it leaves the pool, and this makes
  // it visible.
  SetAlpha(1.0f);
}

void MultipleSpriteAnimationView::CollectSprites() {
  std::vector<host::SpriteRenderer*> found;
  Object().GetComponentsInChildren(found);
  sprites_.assign(found.begin(), found.end());
}

void MultipleSpriteAnimationView::SetAlpha(float alpha) {
  ApplyOnAllSprites([alpha](host::SpriteRenderer& sprite) { sprite.SetAlpha(alpha); });
}

void MultipleSpriteAnimationView::DoFade(float endValue, float duration) {
  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr || duration <= 0.0f) {
    SetAlpha(endValue);
    return;
  }
  ApplyOnAllSprites([&](host::SpriteRenderer& sprite) {
    host::SpriteRenderer* target = &sprite;
    // The tween calls these after this function has returned, so they capture target by value.
    tweens->Fade([target] { return target->GetColor(); }, [target](host::Color c) { target->SetColor(c); },
                 endValue, duration, target);
  });
}

void MultipleSpriteAnimationView::DoCompleteFade() {
  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr) return;
  ApplyOnAllSprites([tweens](host::SpriteRenderer& sprite) { tweens->CompleteAll(sprite); });
}
