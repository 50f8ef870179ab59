/*
 * Maps character and game signals to face pictures. Short expressions go through
 * PerformExpressionTransition, which shows the face and books a return in a free slot; OnUpdate
 * counts the slots down and restores the default face when one runs out. Lose expressions and the
 * default are set directly and book no return.
 */
#include "gameplay/reactions/char_face_expression_view.h"

#include "registry/pg_sig.h"
#include "host/engine/engine.h"
#include "host/render/sprite_renderer.h"
#include "host/util/random.h"

void CharFaceExpressionView::OnCreate() {
  pgSIG::Char().CharEventHappened.AddListener<&CharFaceExpressionView::OnCharEvent>(this);
  pgSIG::Char().CharParked.AddListener<&CharFaceExpressionView::OnParked>(this);
  pgSIG::Char().CharBeganGrowing.AddListener<&CharFaceExpressionView::OnGrowing>(this);
  pgSIG::GP().ChangeGPComponentState.AddListener<&CharFaceExpressionView::OnState>(this);
  pgSIG::GP().GameLost.AddListener<&CharFaceExpressionView::OnLost>(this);
}

void CharFaceExpressionView::OnDestroy() {
  pgSIG::Char().CharEventHappened.RemoveListener<&CharFaceExpressionView::OnCharEvent>(this);
  pgSIG::Char().CharParked.RemoveListener<&CharFaceExpressionView::OnParked>(this);
  pgSIG::Char().CharBeganGrowing.RemoveListener<&CharFaceExpressionView::OnGrowing>(this);
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&CharFaceExpressionView::OnState>(this);
  pgSIG::GP().GameLost.RemoveListener<&CharFaceExpressionView::OnLost>(this);
}

void CharFaceExpressionView::OnCharEvent(CharEvent charEvent) {
  if (charEvent == CharEvent::Initialized || charEvent == CharEvent::Reset) SetDefaultExpression();
}

void CharFaceExpressionView::OnParked(ParkingInfoTO info) {
  if (info.ParkingMode == ParkingMode::Good) ShowCutExpression();
}

void CharFaceExpressionView::OnState(GPState state) {
  if (state == GPState::Special_Reset) SetDefaultExpression();
}

void CharFaceExpressionView::SetFaceSprite(int32_t id) {
  // Recorded before the look-up, so CurrentExpression reports the requested id even when it has no
  // picture and the old one stays on screen.
  current_ = id;
  const auto found = faceSprites.find(id);
  if (found == faceSprites.end()) return;
  if (auto* renderer = GetComponent<host::SpriteRenderer>()) renderer->SetSprite(found->second);
}

void CharFaceExpressionView::PerformExpressionTransition(int32_t id, float duration) {
  SetFaceSprite(id);
  for (float& due : returnsIn_) {
    // A negative value marks a free slot.
    if (due < 0.0f) {
      due = duration;
      return;
    }
  }
  // More returns pending than slots: the latest one replaces the one due last.
  returnsIn_.back() = duration;
}

void CharFaceExpressionView::ShowLoseExpression() {
  // The draw is over positions in the array, not over expression ids.
  const int32_t index = host::Random::Shared().Range(0, static_cast<int32_t>(LoseExpressions.size()));
  SetFaceSprite(LoseExpressions[static_cast<size_t>(index)]);
}

void CharFaceExpressionView::OnUpdate() {
  const float dt = host::Engine::Current().Time().DeltaTime();
  // A cut at 0 and a growth at 0.2 book returns at 0.3 and 0.5: the first ends the growth face
  // after about 0.1 seconds, and the second sets the default again.
  for (float& due : returnsIn_) {
    if (due < 0.0f) continue;
    due -= dt;
    if (due <= 0.0f) {
      // Freed so that the return fires once and the slot can be booked again.
      due = -1.0f;
      SetDefaultExpression();
    }
  }
}
