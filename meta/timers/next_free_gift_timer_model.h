#pragma once

#include <array>
#include <cstdint>

#include "core/persistence/i_persistent.h"
#include "meta/timers/i_timer_countdown.h"
#include "registry/types/id_timers.h"
#include "meta/timers/timer_countdown_base_model.h"

// The free-gift countdown model, bound as one instance shared by every context: the index
// into the escalating gift waits and the countdown itself.
class INextFreeGiftTimerModel : public virtual IPersistent, public virtual ITimerCountdown {
 public:
  virtual int32_t GetNextWaitToShow() const = 0;
  virtual void SetNextWaitToShow(int32_t index) = 0;
  int32_t NextWaitToShow() const { return GetNextWaitToShow(); }
  IDTimers TimerId() const { return GetID(); }
};

// The one timer of the game: the wait to the next free gift, longer after each gift.
class NextFreeGiftTimerModel : public TimerCountdownBaseModel, public INextFreeGiftTimerModel {
 public:
  // The waits in seconds, E1 to E8; from the eighth gift on every wait is the last one.
  enum class WaitingExpoRule : int32_t {
    E1 = 85,
    E2 = 200,
    E3 = 400,
    E4 = 940,
    E5 = 1840,
    E6 = 3640,
    E7 = 10840,
    E8 = 21640,
  };
  static constexpr std::array<int32_t, 8> ExpoWaits4Gift{85, 200, 400, 940, 1840, 3640, 10840, 21640};
  static constexpr int32_t maxWait = static_cast<int32_t>(ExpoWaits4Gift.size()) - 1;
  // The gift is ready once a minute or less is left.
  static constexpr int32_t ElapsedBelowSecs = 61;

  void Postor();

  using TimerCountdownBaseModel::Start;
  void Start() override;
  void Load() override;
  void Save() override;

  int32_t GetNextWaitToShow() const override { return nextWaitToShow; }
  // Indices outside the table are brought back into it, so a wait is always a table entry.
  void SetNextWaitToShow(int32_t index) override;

 protected:
  bool _isElapsed() const override { return currentTimerSecs < ElapsedBelowSecs; }
  float LongestMills() const override { return static_cast<float>(ExpoWaits4Gift.back()) * 1000.0f; }

 private:
  static int32_t ClampIndex(int32_t index);
  void saveNextWait();

  int32_t nextWaitToShow = 0;
};
