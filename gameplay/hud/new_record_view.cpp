/*
 * Celebrates a new record after a loss: confetti first, then the score, text and crown punch in
 * with a sound. A transition enters the overlay unit; in multi-frame mode Show only arms a clock,
 * and OnUpdate runs the stages and finally calls the stored completion. While that clock runs the
 * Waller holds an open animation, which the last stage closes.
 */
#include "gameplay/hud/new_record_view.h"

#include "foundation/sound/sound_managers.h"
#include "foundation/waller/waller.h"
#include "gameplay/score/score_model.h"
#include "gameplay/shared/scale_over.h"
#include "gameplay/stats/statistics_director.h"
#include "host/engine/engine.h"
#include "host/render/particle_system.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "navigation/juliet.h"

using Morvane::Library::Waller;

void NewRecordView::OnCreate() {
  OverlayUnitView::OnCreate();
  confettiParticle = GetComponentInChildren<host::ParticleSystem>(true);
}

void NewRecordView::ShowParts(bool shown) {
  SetShown(shown);
  const float s = shown ? 1.0f : 0.0f;
  host::TweenService* tweens = ActiveTweens();
  // Parts are hidden by zero scale, and any of the three may be unset.
  for (const auto& part : {ScoreGO, TextGO, CrownGO}) {
    if (!part) continue;
    // A punch still running would bring a hidden part back.
    if (tweens != nullptr) tweens->KillAll(part->GetTransform());
    part->GetTransform().SetLocalScale(host::Vec3(s, s, s));
  }
}

void NewRecordView::Show(const OnCompleted& onCompleted, Animode animode) {
  // The record display takes the place of both other score displays, so they leave first.
  Juliet::ExitIndieUnit(IDUI::Indies::ScoreShower);
  Juliet::ExitIndieUnit(IDUI::Indies::BestScoreShower);
  scoreText_ = std::to_string(ScoreModel::me()->GetCurrentScore());
  if (!scoreText) scoreText = GetComponent<host::TextRenderer>();
  if (host::TextRenderer* renderer = scoreText.Get()) renderer->SetText(scoreText_);
  // Any other mode skips the confetti, punches and sound, and completes within this call.
  if (animode != Animode::MultiFrame) {
    ShowParts(true);
    onCompleted();
    return;
  }
  // This start is paired with the end in OnUpdate; whoever waits on the wall is held until then.
  Waller::AnimationStarted(NewRecordAnimationWall);
  pending_ = onCompleted;
  elapsed_ = 0.0f;
  celebrated_ = false;
  confettiPlayed_ = false;
}

void NewRecordView::Hide(const OnCompleted& onCompleted, Animode) {
  ShowParts(false);
  onCompleted();
}

void NewRecordView::PlayConfetti() {
  confettiPlayed_ = true;
  if (host::ParticleSystem* confetti = confettiParticle.Get()) confetti->Play(true);
}

void NewRecordView::Punch(host::Component& part) {
  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr) return;
  tweens->PunchScale(part.GetTransform(), host::Vec3(punchScale, punchScale, 0), punchDur, punchVibrato,
                     punchElast)
      .SetEase(punchEase);
}

void NewRecordView::Celebrate() {
  celebrated_ = true;
  // This must come before the punches: it sets full scale and kills running tweens, so called
  // later it would kill them too.
  ShowParts(true);
  for (const auto& part : {ScoreGO, TextGO, CrownGO}) {
    if (host::Component* live = part.Get()) Punch(*live);
  }
  Morvane::Library::SoundSystem::Sounder::Fx().Play(RecordSound);
}

void NewRecordView::OnUpdate() {
  if (elapsed_ < 0.0f) return;
  elapsed_ += host::Engine::Current().Time().DeltaTime();
  // Each stage is tested by itself against the total time, so one long frame can run confetti and
  // celebration together, still in order.
  if (!confettiPlayed_ && elapsed_ >= animDelay1) PlayConfetti();
  if (!celebrated_ && elapsed_ >= animDelay1 + animDelay2) Celebrate();
  if (elapsed_ < animDelay1 + animDelay2 + animDuration) return;
  elapsed_ = -1.0f;
  Waller::AnimationEnded(NewRecordAnimationWall);
  // The clock is already idle and the callback is moved out before the call, so a completion that
  // shows the record again keeps its fresh state.
  OnCompleted done = std::move(pending_);
  pending_ = nullptr;
  if (done) done();
}

void NewRecordView::OnTransit(Transit transit) {
  using S = Transit::State;
  // The first game ever played is left out, since any score would beat an empty history. This
  // waits until the lose screen has been shown, while the exit below comes before home appears.
  if (transit.state == S::S9_NextHasBeenShown && transit.current == IDUI::M::S2GP && transit.next == IDUI::M::S4Lose &&
      StatisticsDirector::me()->GamesPlayedAllTime() > 1 && ScoreModel::me()->IsBestScoreExceeded()) {
    Juliet::EnterIndieUnit(IDUI::Indies::NewRecordShower, Animode::MultiFrame);
  } else if (transit.state == S::S8_NextWillBeShown && transit.next == IDUI::M::S1Home) {
    Juliet::ExitIndieUnit(IDUI::Indies::NewRecordShower);
  }
}
