#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "navigation/i_unit.h"
#include "navigation/transit.h"

// The one-shot operation slots of the main steps. The navigator runs a slot's operation
// at its step, before the step's listeners, and empties every slot when a show, add or
// go back ends.
class Trops {
 public:
  Trops() = delete;

  static void OnS1_CurrentWillBeHided(OnCompleted operation);
  static void OnS2_CurrentHasBeenHided(OnCompleted operation);
  static void OnS3_CurrentBridgesDisabled(OnCompleted operation);
  static void OnS5_InBetween(OnCompleted operation);
  static void OnS8_NextWillBeShown(OnCompleted operation);
  static void OnS9_NextHasBeenShown(OnCompleted operation);
  static void OnS90_TransStarted(OnCompleted operation);
  static void OnS99_TransEnded(OnCompleted operation);

  // Runs the operation of a main step's slot, if one is set; the slot keeps it.
  static void InvokeOps(Transit::State state);
  static void Finalizer();

  // The slot of a main step, or none for an overlay step.
  static std::optional<size_t> SlotOf(Transit::State state);
  static void Set(size_t slot, OnCompleted operation);

  static constexpr size_t SlotCount = 8;
};

// The operations a caller hands over with one move. They reach the slots only when the
// navigator accepts the move, so a refused request leaves no operation behind.
class Transop {
 public:
  Transop& OnS1_CurrentWillBeHided(OnCompleted operation) { return Put(Transit::State::S1_CurrentWillBeHided, std::move(operation)); }
  Transop& OnS2_CurrentHasBeenHided(OnCompleted operation) { return Put(Transit::State::S2_CurrentHasBeenHided, std::move(operation)); }
  Transop& OnS3_CurrentBridgesDisabled(OnCompleted operation) { return Put(Transit::State::S3_CurrentBridgesDisabled, std::move(operation)); }
  Transop& OnS5_InBetween(OnCompleted operation) { return Put(Transit::State::S5_InBetween, std::move(operation)); }
  Transop& OnS8_NextWillBeShown(OnCompleted operation) { return Put(Transit::State::S8_NextWillBeShown, std::move(operation)); }
  Transop& OnS9_NextHasBeenShown(OnCompleted operation) { return Put(Transit::State::S9_NextHasBeenShown, std::move(operation)); }
  Transop& OnS90_TransStarted(OnCompleted operation) { return Put(Transit::State::S90_TransStarted, std::move(operation)); }
  Transop& OnS99_TransEnded(OnCompleted operation) { return Put(Transit::State::S99_TransEnded, std::move(operation)); }

  bool Empty() const;
  // Writes every operation it carries into its slot, replacing what was there.
  void Register() const;

 private:
  Transop& Put(Transit::State state, OnCompleted operation);

  std::array<OnCompleted, Trops::SlotCount> _operations;
};
