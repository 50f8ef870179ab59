/*
 * Holds one process-wide set of eight operation slots and the per-move bundle that fills them. A
 * Transop collects operations under the same slot indexes as Trops, Register copies them over,
 * InvokeOps runs the one for a given step, and Finalizer empties them all.
 */
#include "navigation/trops.h"

#include <algorithm>

namespace {

// A function-local static is built on first use, so static initialisers elsewhere can set a slot
// without depending on initialisation order.
std::array<OnCompleted, Trops::SlotCount>& Slots() {
  static std::array<OnCompleted, Trops::SlotCount> slots;
  return slots;
}

}  // namespace

// Packs the sparse step numbers into indexes 0 to 7; S90_TransStarted, for example, becomes 6. A
// new main step needs a case here and a larger SlotCount.
std::optional<size_t> Trops::SlotOf(Transit::State state) {
  using S = Transit::State;
  switch (state) {
    case S::S1_CurrentWillBeHided: return 0;
    case S::S2_CurrentHasBeenHided: return 1;
    case S::S3_CurrentBridgesDisabled: return 2;
    case S::S5_InBetween: return 3;
    case S::S8_NextWillBeShown: return 4;
    case S::S9_NextHasBeenShown: return 5;
    case S::S90_TransStarted: return 6;
    case S::S99_TransEnded: return 7;
    default: return std::nullopt;
  }
}

// The bounds-checked at() throws std::out_of_range for a slot of 8 or more.
void Trops::Set(size_t slot, OnCompleted operation) { Slots().at(slot) = std::move(operation); }

void Trops::OnS1_CurrentWillBeHided(OnCompleted operation) { Set(*SlotOf(Transit::State::S1_CurrentWillBeHided), std::move(operation)); }
void Trops::OnS2_CurrentHasBeenHided(OnCompleted operation) { Set(*SlotOf(Transit::State::S2_CurrentHasBeenHided), std::move(operation)); }
void Trops::OnS3_CurrentBridgesDisabled(OnCompleted operation) { Set(*SlotOf(Transit::State::S3_CurrentBridgesDisabled), std::move(operation)); }
void Trops::OnS5_InBetween(OnCompleted operation) { Set(*SlotOf(Transit::State::S5_InBetween), std::move(operation)); }
void Trops::OnS8_NextWillBeShown(OnCompleted operation) { Set(*SlotOf(Transit::State::S8_NextWillBeShown), std::move(operation)); }
void Trops::OnS9_NextHasBeenShown(OnCompleted operation) { Set(*SlotOf(Transit::State::S9_NextHasBeenShown), std::move(operation)); }
void Trops::OnS90_TransStarted(OnCompleted operation) { Set(*SlotOf(Transit::State::S90_TransStarted), std::move(operation)); }
void Trops::OnS99_TransEnded(OnCompleted operation) { Set(*SlotOf(Transit::State::S99_TransEnded), std::move(operation)); }

void Trops::InvokeOps(Transit::State state) {
  const std::optional<size_t> slot = SlotOf(state);
  // Overlay steps have no slot, so they end here without running anything.
  if (!slot) return;
  // A copy, so an operation that registers a new one for its own slot runs to its end.
  const OnCompleted operation = Slots()[*slot];
  if (operation) operation();
}

void Trops::Finalizer() {
  for (OnCompleted& operation : Slots()) operation = nullptr;
}

bool Transop::Empty() const {
  return std::none_of(_operations.begin(), _operations.end(),
                      [](const OnCompleted& operation) { return static_cast<bool>(operation); });
}

void Transop::Register() const {
  for (size_t slot = 0; slot < _operations.size(); ++slot) {
    // Unset entries are skipped, so an operation placed directly through Trops survives a bundle
    // that has none for that step.
    if (_operations[slot]) Trops::Set(slot, _operations[slot]);
  }
}

Transop& Transop::Put(Transit::State state, OnCompleted operation) {
  // Dereferencing is valid because the public setters pass main steps only; a second operation for
  // the same step replaces the first.
  _operations[*Trops::SlotOf(state)] = std::move(operation);
  return *this;
}
