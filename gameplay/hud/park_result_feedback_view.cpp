/*
 * Turns a loss or a perfect park into a short localised text and swings its scale.
 * ShowTextWithAnim resets the scale, writes the text and starts a clock, which OnUpdate advances
 * until the punch has settled.
 */
#include "gameplay/hud/park_result_feedback_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "registry/pg_sig.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "host/engine/engine.h"
#include "host/loc/localization.h"
#include "host/render/text_renderer.h"

void ParkResultFeedbackView::OnCreate() { pgSIG::GP().GameLost.AddListener<&ParkResultFeedbackView::OnGameLost>(this); }

void ParkResultFeedbackView::OnDestroy() {
  pgSIG::GP().GameLost.RemoveListener<&ParkResultFeedbackView::OnGameLost>(this);
}

std::string ParkResultFeedbackView::Term(const char* term) { return host::Localization::Shared().Translate(term); }

void ParkResultFeedbackView::SetText(std::string text) {
  text_ = std::move(text);
  if (auto* renderer = GetComponent<host::TextRenderer>()) renderer->SetText(text_);
}

void ParkResultFeedbackView::OnGameLost(GameOverType type) {
  if (type == GameOverType::Miss) OnParkingMissed();
  if (type == GameOverType::TooEarly) OnTooEarlyPark();
}

void ParkResultFeedbackView::OnPark(ParkingMode mode) {
  if (mode == ParkingMode::Good) SetText("");
  if (mode == ParkingMode::Perfect) {
    const float streak = static_cast<float>(PerfectStreakManager::GetStreakCount());
    // Each perfect in the streak adds 0.8 * 0.125 = 0.1 to the punch: a streak of 3 gives 0.3, and
    // from 8 on it is held at 0.8.
    ShowTextWithAnim(Term("GPScreen/Perfect"), std::min(MaxPunchScale, streak * MaxPunchScale * 0.125f));
  }
}

void ParkResultFeedbackView::ShowTextWithAnim(std::string text, float punch) {
  // A text that replaces another in mid-punch starts from the normal scale.
  GetTransform().SetLocalScale(host::Vec3(1, 1, 1));
  SetText(std::move(text));
  punch_ = punch;
  elapsed_ = 0.0f;
}

// The punch: four swings of the scale by the punch, settling in PunchDuration.
void ParkResultFeedbackView::OnUpdate() {
  if (elapsed_ < 0.0f) return;
  elapsed_ += host::Engine::Current().Time().DeltaTime();
  const float t = std::min(elapsed_ / PunchDuration, 1.0f);
  // The sine makes two full periods while (1 - t) fades it. With a punch of 0.1, t = 0.125 gives
  // 0.875 * 0.1, so a scale of 1.0875; at t = 1 the fade is zero and the scale ends at 1.
  const float swing = std::sin(t * std::numbers::pi_v<float> * 4.0f) * (1.0f - t) * punch_;
  GetTransform().SetLocalScale(host::Vec3(1 + swing, 1 + swing, 1));
  if (t >= 1.0f) elapsed_ = -1.0f;
}
