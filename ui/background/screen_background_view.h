#pragma once

#include <cstdint>

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/tween/tween.h"
#include "navigation/transit.h"

// The full-screen background: at every in-between step it takes the drawing layer,
// position and colour of the screen that is coming. Popups and overlays have no
// in-between step, so it keeps the setting of the screen below them.
class ScreenBackgroundView : public host::Component {
 public:
  static constexpr int32_t BackgroundLayer = -1514215513;
  static constexpr int32_t OverPlayerLayer = 1387421781;

  float LoseScreenBgFadeTime = 0.1f;
  host::Vec3 HomePosition{0, 0, 10000};
  host::Vec3 GameplayPosition{0, 0, 11000};
  host::Ref<host::SpriteRenderer> backgroundSprite;

  void SetBackgroundColor(uint8_t colR, uint8_t colG, uint8_t colB, uint8_t colA);
  void setSortingLayerToOverPlayer();
  void SettingForHome();
  void SettingForGameplay();
  void SettingForPause();
  void SettingForLose(bool doFade);
  void SettingForOptions() { OverPlayerCream(); }
  void SettingForCharSelection() { OverPlayerCream(); }
  void SettingForGacha() { OverPlayerCream(); }
  void SettingForFreeGift();
  void _setDefaultBackgroundColor();

  host::Color32 LastColor() const { return color; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetBackgroundColorForScreen_unit(Transit transit);
  void OverPlayerCream();
  void OnBackgroundLayer(host::Vec3 position);

  host::Color32 color{255, 255, 255, 255};
  host::Tween _fade;
};
