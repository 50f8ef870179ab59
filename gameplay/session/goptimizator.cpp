/*
 * Counts clean-up chances at quiet moments. Depending on timing, either a screen transition or the
 * puff signal arms the countdown tryIn_; OnUpdate runs it down and then calls TryOptimization,
 * which acts on one trigger in every Frequency.
 */
#include "gameplay/session/goptimizator.h"

#include "registry/pg_sig.h"
#include "foundation/waller/waller.h"
#include "host/engine/engine.h"
#include "navigation/juliet.h"

using Morvane::Library::Waller;
using Morvane::Library::WaitCallback;

void Goptimizator::OnCreate() {
  SingoStrange<Goptimizator>::OnCreate();
  if (IsBeingDestroyed()) return;
  Juliet::TransitionEvent().Add(host::Event<Transit>::Handler::Bind<&Goptimizator::OnTransit>(this));
  pgSIG::GP().PlayCharAnimPuff.AddListener<&Goptimizator::OnPuff>(this);
}

void Goptimizator::OnDestroy() {
  SingoStrange<Goptimizator>::OnDestroy();
  Juliet::TransitionEvent().Remove(host::Event<Transit>::Handler::Bind<&Goptimizator::OnTransit>(this));
  pgSIG::GP().PlayCharAnimPuff.RemoveListener<&Goptimizator::OnPuff>(this);
}

void Goptimizator::OnTransit(Transit transit) {
  if (timing == Timing::HomeReturn && transit.current == IDUI::M::S4Lose && transit.next == IDUI::M::S1Home &&
      transit.state == Transit::State::S5_InBetween) {
    tryIn_ = smallDelay;
  }
}

void Goptimizator::OnPuff() {
  // The id equals GameLostManager::LossAnimationWall, so the two must change together.
  if (timing == Timing::AfterPuff) Waller::WaitForThinWall(264001, WaitCallback::Bind<&Goptimizator::AfterPuffEnded>(this));
}

void Goptimizator::AfterPuffEnded() { tryIn_ = smallDelay; }

void Goptimizator::OnUpdate() {
  if (tryIn_ < 0.0f) return;
  tryIn_ -= host::Engine::Current().Time().DeltaTime();
  if (tryIn_ > 0.0f) return;
  // Disarmed before the try, so each countdown leads to a single one.
  tryIn_ = -1.0f;
  TryOptimization();
}

void Goptimizator::TryOptimization() {
  if (!Enable) return;
  ++counter;
  // With Frequency 3 the first two tries only count, and the third cleans and restarts from 0.
  // Frequency has to be at least 1, as the counter is already 1 at the first test.
  if (counter == Frequency) {
    DOClean();
    counter = 0;
  }
}

// Memory here is released as it goes and the host keeps no unreferenced assets, so the
// clean-up is only counted.
void Goptimizator::DOClean() {
  if (EnableGC || EnableAssets) ++cleanUps;
}
