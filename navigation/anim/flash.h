#pragma once

#include <functional>

#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/math/color.h"
#include "host/scene/ref.h"

// The values of one flash.
struct FlashSettings {
  float FadeInTime = 0.1f;
  float FadeOutTime = 0.1f;
  float AlphaPerc = 1.0f;
  host::Color Color{1, 1, 1, 1};
};

// Fades its sprite up to a colour and back to transparent. Flashes are not queued: a
// second flash during one tweens the same sprite.
class FlashManager : public host::Component {
 public:
  using Callback = std::function<void()>;

  host::Ref<host::SpriteRenderer> flashSprite;

  void Flash(const FlashSettings& settings, Callback onMaxIntensity, Callback onComplete);

 protected:
  void OnCreate() override;
};

// A configured flash trigger; it fetches the scene's flash manager on its first frame.
class FlashComponent : public host::Component {
 public:
  float fadeInTime = 0.1f;
  float fadeOutTime = 0.1f;
  float aphaPerc = 1.0f;
  host::Color color{1, 1, 1, 1};
  std::function<void()> onMaxIntensity;
  std::function<void()> onComplete;
  host::Ref<FlashManager> flashManager;

  void Play();

 protected:
  void OnStart() override;
};
