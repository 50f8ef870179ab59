/*
 * Plays a flash as two chained tweens on one sprite: up to the target colour and alpha, then down
 * to zero alpha. The manager registers itself with Keeper in OnCreate, and each trigger looks it
 * up in OnStart and hands over its own values and callbacks in Play.
 */
#include "navigation/anim/flash.h"

#include "core/keeper/keeper.h"
#include "host/scene/scene_object.h"
#include "host/log/log.h"
#include "host/tween/tween_service.h"

using Morvane::Library::Keeper::Keeper;

void FlashManager::OnCreate() {
  flashSprite = GetComponent<host::SpriteRenderer>();
  Keeper::Push<FlashManager>(this);
}

void FlashManager::Flash(const FlashSettings& settings, Callback onMaxIntensity, Callback onComplete) {
  // Without a sprite neither callback runs, so a caller must not depend on onComplete for its
  // progress.
  if (flashSprite == nullptr) return;
  host::SpriteRenderer* sprite = flashSprite.Get();
  const host::Color target(settings.Color.r, settings.Color.g, settings.Color.b, settings.AlphaPerc);
  // Copied out because settings is a reference and may be gone by the time the first tween
  // completes.
  const float fadeOut = settings.FadeOutTime;
  host::TweenService::Current()
      .To([sprite] { return sprite->GetColor(); }, [sprite](host::Color c) { sprite->SetColor(c); }, target,
          settings.FadeInTime, sprite)
      .OnComplete([sprite, fadeOut, onMax = std::move(onMaxIntensity), done = std::move(onComplete)] {
        // Runs at the peak, before the fade-out tween is created.
        if (onMax) onMax();
        host::TweenService::Current()
            .Fade([sprite] { return sprite->GetColor(); }, [sprite](host::Color c) { sprite->SetColor(c); }, 0,
                  fadeOut, sprite)
            .OnComplete([done] {
              if (done) done();
            });
      });
}

void FlashComponent::OnStart() { flashManager = Keeper::Get<FlashManager>(); }

void FlashComponent::Play() {
  if (flashManager == nullptr) {
    host::Log::Warning("Flash trigger without a flash manager does not flash.", Object().Name());
    return;
  }
  flashManager->Flash(FlashSettings{fadeInTime, fadeOutTime, aphaPerc, color}, onMaxIntensity, onComplete);
}
