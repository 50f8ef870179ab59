/*
 * Adds points for parks and growths and shows the running score. The handlers only raise
 * ScoreModel; the text is written when CurrentScoreChanged comes back, so the model holds the one
 * true number. A growth also starts a scale punch, and screen transitions decide when the overlay
 * enters and leaves.
 */
#include "gameplay/hud/score_view.h"

#include <cmath>
#include <numbers>

#include "registry/pg_sig.h"
#include "foundation/text/cached_stringed_ints.h"
#include "gameplay/score/score_model.h"
#include "host/engine/engine.h"
#include "host/render/text_renderer.h"
#include "navigation/juliet.h"

void ScoreView::OnCreate() {
  SetText("0");
  // The base registers the overlay and subscribes OnTransit; without this call the score would
  // hear no screen change.
  OverlayUnitView::OnCreate();
  // The overlay is entered when play begins; home shows no score.
  SetShown(false);
  pgSIG::GP().CurrentScoreChanged.AddListener<&ScoreView::OnScoreChanged>(this);
  pgSIG::Char().CharParked.AddListener<&ScoreView::OnCharParked>(this);
  pgSIG::Char().CharBeganGrowing.AddListener<&ScoreView::OnCharBeganGrowing>(this);
}

void ScoreView::OnDestroy() {
  pgSIG::GP().CurrentScoreChanged.RemoveListener<&ScoreView::OnScoreChanged>(this);
  pgSIG::Char().CharParked.RemoveListener<&ScoreView::OnCharParked>(this);
  pgSIG::Char().CharBeganGrowing.RemoveListener<&ScoreView::OnCharBeganGrowing>(this);
  OverlayUnitView::OnDestroy();
}

void ScoreView::SetText(const std::string& text) {
  if (auto* renderer = GetComponent<host::TextRenderer>()) renderer->SetText(text);
}

void ScoreView::OnScoreChanged(int32_t value) { SetText(CachedStringedInts::ToStringFast(value)); }

// A missed park matches neither mode and adds nothing.
void ScoreView::OnCharParked(ParkingInfoTO info) {
  ScoreModel& score = *ScoreModel::me();
  if (info.ParkingMode == ParkingMode::Perfect) score.Increase(perfectScoreIncr);
  if (info.ParkingMode == ParkingMode::Good) score.Increase(goodScoreIncr);
}

void ScoreView::OnCharBeganGrowing() {
  // This comes on top of the park's own points: with the defaults, a perfect park and a growth
  // together add 1 + 2 = 3.
  ScoreModel::me()->Increase(growScoreIncr);
  punchElapsed_ = 0.0f;
}

// The growth punch: the scale swings out by PunchScale and settles back in PunchDur.
void ScoreView::OnUpdate() {
  if (punchElapsed_ < 0.0f) return;
  punchElapsed_ += host::Engine::Current().Time().DeltaTime();
  const float t = std::min(punchElapsed_ / PunchDur, 1.0f);
  // The clock stops before the visibility check, so a punch begun while hidden runs out unseen
  // instead of playing later.
  if (t >= 1.0f) punchElapsed_ = -1.0f;
  if (!IsShown()) return;  // a hidden score stays hidden
  // Five full periods, fading to zero at t = 1. At t = 0.05 the swing is 0.95, so x and y reach 1
  // + 0.35 * 0.95 = 1.3325, while z stays at 1.
  const float swing = std::sin(t * std::numbers::pi_v<float> * 10.0f) * (1.0f - t);
  GetTransform().SetLocalScale(host::Vec3(1, 1, 1) + PunchScale * swing);
}

void ScoreView::OnTransit(Transit transit) {
  using S = Transit::State;
  if (transit.state == S::S8_NextWillBeShown && transit.current == IDUI::M::S1Home && transit.next == IDUI::M::S2GP) {
    Juliet::EnterIndieUnit(IDUI::Indies::ScoreShower);
  } else if (transit.state == S::S8_NextWillBeShown && transit.next == IDUI::M::S4Lose &&
             (!ScoreModel::me()->IsBestScoreExceeded() || ComesBackWithLose(transit))) {
    // After a beaten best score the running score stays off the lose screen, unless it was in
    // sight when the player last left that screen.
    Juliet::EnterIndieUnit(IDUI::Indies::ScoreShower);
  } else if (transit.state == S::S2_CurrentHasBeenHided && transit.current == IDUI::M::S4Lose) {
    ExitLeavingLose();
  }
}
