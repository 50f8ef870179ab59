/*
 * Runs the free-gift countdown on a table of escalating waits and keeps the index of the next wait
 * stored beside it. Start uses the current index and then moves it on, stopping at the last entry;
 * Load restores the index and the countdown together. Each path that changes the index keeps it
 * inside the table and ends by saving.
 */
#include "meta/timers/next_free_gift_timer_model.h"

#include <algorithm>
#include <string>

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/log/log.h"

using Morvane::Persistency::JData;

void NextFreeGiftTimerModel::Postor() {
  defaultInitTimerState = System::TimeSpan(5 * System::TimeSpan::TicksPerMinute);
  idTimer = IDTimers::TimeToNextFreeGift;
  TimerMills_DSKey = PGKeys::xTimers::TTNFreeGift_TimerMills;
  TimerEnabled_DSKey = PGKeys::xTimers::TTNFreeGift_EnabledDSKey;
  TimerElapsed_DSKey = PGKeys::xTimers::TTNFreeGift_ElapsedDSKey;
}

// With eight waits the range is 0 to 7, so -3 becomes 0 and 12 becomes 7.
int32_t NextFreeGiftTimerModel::ClampIndex(int32_t index) { return std::clamp(index, 0, maxWait); }

void NextFreeGiftTimerModel::Start() {
  // Index 0 starts a wait of 85 seconds and leaves 1 for the next start; index 7 starts 21640
  // seconds and stays 7.
  TimerCountdownBaseModel::Start(ExpoWaits4Gift[static_cast<size_t>(ClampIndex(nextWaitToShow))]);
  nextWaitToShow = std::min(nextWaitToShow + 1, maxWait);
  Save();
}

void NextFreeGiftTimerModel::Load() {
  // The index first: a countdown that ran out while away saves itself during the base
  // load, and would store a stale index over the real one.
  const int32_t stored = JData::LoadInt(PGKeys::xTimers::TTNFreeGift_NextWaitToShow, 0);
  nextWaitToShow = ClampIndex(stored);
  TimerCountdownBaseModel::Load();
  if (stored != nextWaitToShow) {
    host::Log::Warning("Free gift: stored wait index " + std::to_string(stored) + " is outside the table; using " +
                       std::to_string(nextWaitToShow) + ".");
  }
  Save();
}

void NextFreeGiftTimerModel::Save() {
  TimerCountdownBaseModel::Save();
  saveNextWait();
}

void NextFreeGiftTimerModel::SetNextWaitToShow(int32_t index) {
  nextWaitToShow = ClampIndex(index);
  if (index != nextWaitToShow) {
    host::Log::Warning("Free gift: wait index " + std::to_string(index) + " is outside the table; using " +
                       std::to_string(nextWaitToShow) + ".");
  }
  Save();
}

void NextFreeGiftTimerModel::saveNextWait() {
  JData::SaveInt(PGKeys::xTimers::TTNFreeGift_NextWaitToShow, nextWaitToShow, /*autoCommit=*/true);
}
