/*
 * Recolours and repositions the full-screen sprite when a transition reaches its in-between step.
 * A chain of id checks picks the setting; each setting first chooses the layer and position, then
 * passes its colour through SetBackgroundColor, which also ends a running fade. The lose screen is
 * the one setting that can fade in.
 */
#include "ui/background/screen_background_view.h"

#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "navigation/juliet.h"

namespace {

constexpr host::Color32 kCream{255, 250, 225, 255};
constexpr host::Color32 kPauseShade{0, 0, 0, 77};
constexpr host::Color32 kLoseShade{255, 250, 225, 229};
constexpr host::Color32 kGiftTurquoise{83, 234, 216, 255};
// Close to the alpha of kLoseShade, as 229 / 255 is about 0.898, so the lose screen looks nearly
// the same with and without the fade.
constexpr float kLoseFadeAlpha = 0.9f;

}  // namespace

void ScreenBackgroundView::OnCreate() {
  backgroundSprite = GetComponent<host::SpriteRenderer>();
  Juliet::TransitionEvent().Add(
      Juliet::TransitionHandler::Bind<&ScreenBackgroundView::SetBackgroundColorForScreen_unit>(this));
}

void ScreenBackgroundView::OnDestroy() {
  Juliet::TransitionEvent().Remove(
      Juliet::TransitionHandler::Bind<&ScreenBackgroundView::SetBackgroundColorForScreen_unit>(this));
  // The fade's callbacks hold a raw sprite pointer, so it must not outlive this view.
  _fade.Kill();
}

void ScreenBackgroundView::SetBackgroundColor(uint8_t colR, uint8_t colG, uint8_t colB, uint8_t colA) {
  // A new setting wins over a fade still running from the previous one.
  _fade.Kill();
  // Recorded even when there is no sprite, so LastColor tells the last requested colour.
  color = host::Color32{colR, colG, colB, colA};
  if (backgroundSprite != nullptr) {
    backgroundSprite->SetColor(host::Color(colR / 255.0f, colG / 255.0f, colB / 255.0f, colA / 255.0f));
  }
}

void ScreenBackgroundView::setSortingLayerToOverPlayer() {
  if (backgroundSprite != nullptr) backgroundSprite->SetSortingLayerId(OverPlayerLayer);
  // Over the player the sprite sits at the local origin; the far offsets belong to the background
  // layer.
  GetTransform().SetLocalPosition(host::Vec3::Zero());
}

void ScreenBackgroundView::OnBackgroundLayer(host::Vec3 position) {
  if (backgroundSprite != nullptr) backgroundSprite->SetSortingLayerId(BackgroundLayer);
  GetTransform().SetLocalPosition(position);
}

void ScreenBackgroundView::OverPlayerCream() {
  setSortingLayerToOverPlayer();
  _setDefaultBackgroundColor();
}

void ScreenBackgroundView::_setDefaultBackgroundColor() { SetBackgroundColor(kCream.r, kCream.g, kCream.b, kCream.a); }

void ScreenBackgroundView::SettingForHome() {
  OnBackgroundLayer(HomePosition);
  _setDefaultBackgroundColor();
}

void ScreenBackgroundView::SettingForGameplay() {
  OnBackgroundLayer(GameplayPosition);
  _setDefaultBackgroundColor();
}

void ScreenBackgroundView::SettingForPause() {
  setSortingLayerToOverPlayer();
  SetBackgroundColor(kPauseShade.r, kPauseShade.g, kPauseShade.b, kPauseShade.a);
}

void ScreenBackgroundView::SettingForLose(bool doFade) {
  setSortingLayerToOverPlayer();
  if (!doFade) {
    SetBackgroundColor(kLoseShade.r, kLoseShade.g, kLoseShade.b, kLoseShade.a);
    return;
  }
  // The fade starts from fully transparent cream. It writes to the sprite directly, so LastColor
  // keeps reporting alpha 0 while the sprite rises to 0.9.
  SetBackgroundColor(kCream.r, kCream.g, kCream.b, 0);
  host::Engine* engine = host::Engine::TryCurrent();
  host::TweenService* tweens = engine != nullptr ? host::TweenService::TryOf(*engine) : nullptr;
  if (backgroundSprite == nullptr || tweens == nullptr) return;
  host::SpriteRenderer* sprite = backgroundSprite.Get();
  _fade = tweens->Fade([sprite] { return sprite->GetColor(); }, [sprite](host::Color c) { sprite->SetColor(c); },
                       kLoseFadeAlpha, LoseScreenBgFadeTime, sprite);
}

void ScreenBackgroundView::SettingForFreeGift() {
  setSortingLayerToOverPlayer();
  SetBackgroundColor(kGiftTurquoise.r, kGiftTurquoise.g, kGiftTurquoise.b, kGiftTurquoise.a);
}

void ScreenBackgroundView::SetBackgroundColorForScreen_unit(Transit transit) {
  // The other steps of a transition are ignored, so the change happens once the in-between step is
  // reached.
  if (transit.state != Transit::State::S5_InBetween) return;
  const IDUI next = transit.next;
  if (next == IDUI::M::S1Home) {
    SettingForHome();
  } else if (next == IDUI::M::S2GP) {
    SettingForGameplay();
  } else if (next == IDUI::M::S3Pause) {
    SettingForPause();
  } else if (next == IDUI::M::S4Lose) {
    // Coming from the gift or gacha screen, the background is already opaque over the player.
    // Fading from transparent would uncover the scene behind it for a moment, so the shade is set
    // at once.
    SettingForLose(!(transit.current == IDUI::M::S8Gift || transit.current == IDUI::M::S7Gacha));
  } else if (next == IDUI::M::S5Options) {
    SettingForOptions();
  } else if (next == IDUI::M::S6CharSel) {
    SettingForCharSelection();
  } else if (next == IDUI::M::S7Gacha) {
    SettingForGacha();
  } else if (next == IDUI::M::S8Gift) {
    // An id without a branch leaves the current setting untouched.
    SettingForFreeGift();
  }
}
