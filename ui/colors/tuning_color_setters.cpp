/*
 * Connects images, texts, sprites and blinkers to the palette. Each setter finds its target
 * component at creation, announces itself through RegisterColorTuner and is then called back in
 * SetTunedColor with the colour source. Most setters follow enabling and disabling through the
 * shared base, while the shockwave setter follows creation and destruction. NeededColorsSenderView
 * stands apart: it pushes a colour set from its subclass straight to the needers below it.
 */
#include "ui/colors/tuning_color_setters.h"

#include <optional>

#include "registry/pg_sig.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/schedule/scheduler.h"
#include "host/scene/scene_object.h"

void TuningColorSetterView::OnEnable() {
  // Leaves at most one registration pending.
  _register.Kill();
  _register = host::Scheduler::Current().NextFrame([this] { pgSIG::UI().RegisterColorTuner.Fire(this); }, this);
}

void TuningColorSetterView::OnDisable() {
  // A setter disabled before its delayed call has run would otherwise register after its own
  // removal and stay in the manager's set while disabled.
  _register.Kill();
  pgSIG::UI().RemoveColorTuner.Fire(this);
}

void ImageTuningColorSetterView::OnCreate() {
  TuningColorSetterView::OnCreate();
  myImage = GetComponent<host::UIImage>();
}

void ImageTuningColorSetterView::SetTunedColor(const ITuningColorTO& tunedColors) {
  // An object without the component still registers, but its paintings do nothing.
  if (myImage == nullptr) return;
  if (const std::optional<host::Color> color = tunedColors.GetColor(ColorCategory)) myImage->SetColor(*color);
}

void TextTuningColorSetterView::OnCreate() {
  TuningColorSetterView::OnCreate();
  myText = GetComponent<host::UIText>();
  textMesh = GetComponent<host::TextRenderer>();
  if (myText == nullptr && textMesh == nullptr) {
    host::Log::Warning("Attenzione, Component Text mancante in " + Object().Name());
  }
}

void TextTuningColorSetterView::SetTunedColor(const ITuningColorTO& tunedColors) {
  // The two targets are independent: an object with both gets both painted, each with its own
  // lookup.
  if (myText != nullptr) {
    if (const std::optional<host::Color> color = tunedColors.GetColor(ColorCategory)) myText->SetColor(*color);
  }
  if (textMesh != nullptr) {
    if (const std::optional<host::Color> color = tunedColors.GetColor(ColorCategory)) textMesh->SetColor(*color);
  }
}

void WorldTextTuningColorSetterView::OnCreate() {
  TuningColorSetterView::OnCreate();
  _text = GetComponent<host::TextRenderer>();
}

void WorldTextTuningColorSetterView::SetTunedColor(const ITuningColorTO& tunedColors) {
  if (_text == nullptr) return;
  if (const std::optional<host::Color> color = tunedColors.GetColor(ColorCategory)) _text->SetColor(*color);
}

void SpriteTuningColorSetterView::OnCreate() {
  TuningColorSetterView::OnCreate();
  mySprite = GetComponent<host::SpriteRenderer>();
}

void SpriteTuningColorSetterView::SetTunedColor(const ITuningColorTO& tunedColors) {
  if (mySprite == nullptr) return;
  if (const std::optional<host::Color> color = tunedColors.GetColor(ColorCategory)) mySprite->SetColor(*color);
}

void SpriteBlinkerTuningColorSetterView::OnCreate() {
  TuningColorSetterView::OnCreate();
  _blinker = GetComponent<SpriteBlinker>();
}

// The colours passed in are not read; the painting only serves as the moment to restart the
// blinker.
void SpriteBlinkerTuningColorSetterView::SetTunedColor(const ITuningColorTO&) {
  if (_blinker == nullptr) return;
  _blinker->StopBlinking();
  _blinker->StartBlinking();
}

void ButtonBlinkerTuningColorSetterView::OnCreate() {
  TuningColorSetterView::OnCreate();
  _buttonBlinker = GetComponent<ButtonBlinker>();
}

void ButtonBlinkerTuningColorSetterView::SetTunedColor(const ITuningColorTO& tunedColors) {
  if (_buttonBlinker == nullptr) return;
  const auto up = tunedColors.GetColor(ColorCategory::RilsButtonUp);
  const auto down = tunedColors.GetColor(ColorCategory::RilsButtonDown);
  const auto upBlink = tunedColors.GetColor(ColorCategory::RilsButtonUpBlink);
  const auto downBlink = tunedColors.GetColor(ColorCategory::RilsButtonDownBlink);
  // All four colours are required. If one category has none, the blinker keeps its former states
  // instead of getting a partly tuned pair.
  if (!up || !down || !upBlink || !downBlink) return;
  // The steady up and down colours form the first state, the blink pair the second.
  _buttonBlinker->SetBlinkingColors({ButtonBlinkState{*up, *down}, ButtonBlinkState{*upBlink, *downBlink}});
}

void ShockwaveColorTuningSetter::OnCreate() {
  View::OnCreate();
  mySprite = GetComponent<host::SpriteRenderer>();
  // The scheduler's call comes even when the ring has been put away disabled meanwhile.
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  // Without an engine or scheduler there is no next frame to wait for, so the setter registers at
  // once.
  if (scheduler == nullptr) {
    pgSIG::UI().RegisterColorTuner.Fire(this);
    return;
  }
  scheduler->NextFrame([this] { pgSIG::UI().RegisterColorTuner.Fire(this); }, this);
}

void ShockwaveColorTuningSetter::OnDestroy() {
  View::OnDestroy();
  // The manager holds a bare pointer, so a ring that skipped this would leave it dangling for the
  // next repaint.
  pgSIG::UI().RemoveColorTuner.Fire(this);
}

void ShockwaveColorTuningSetter::SetTunedColor(const ITuningColorTO& tunedColors) {
  if (mySprite == nullptr) return;
  if (const std::optional<host::Color> color = tunedColors.GetColor(ColorCategory)) mySprite->SetColor(*color);
}

void NeededColorsSenderView::OnCreate() {
  View::OnCreate();
  colorNeeders.clear();
  // Gathered only at creation; needers added below the object later are not reached by
  // SendNeededColors.
  Object().GetComponentsInChildren<IColorNeeder>(colorNeeders);
  SendNeededColors();
}

void NeededColorsSenderView::SendNeededColors() {
  // GetColors is supplied by the subclass and is first called from OnCreate, so its colour set has
  // to be ready by then.
  const IColorsTO& colors = GetColors();
  for (IColorNeeder* needer : colorNeeders) needer->SetNeededColors(colors);
}
