#include "meta/timers/app_timer_counter_monom.h"

#include "core/keeper/keeper.h"
#include "core/persistence/i_persistent.h"
#include "foundation/constants/game_constants.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/engine/engine.h"
#include "meta/timers/trusted_time.h"

using Morvane::Persistency::JData;

void AppTimerCounterMonom::OnCreate() {
  MonoStrange::OnCreate();
  Morvane::Library::Keeper::Keeper::Push(this);
}

void AppTimerCounterMonom::OnUpdate() {
  const float delta = host::Engine::Current().Time().DeltaTime();
  for (ITimerCountdown* timer : appTimers) {
    if (timer != nullptr && timer->IsEnabled()) timer->DecreaseTimer(delta);
  }
}

void AppTimerCounterMonom::MakeTimerElapse(IDTimers id) {
  for (ITimerCountdown* timer : appTimers) {
    if (timer != nullptr && timer->GetID() == id) timer->MakeTimerElapse();
  }
}

void AppTimerCounterMonom::SaveData() {
  if (const auto now = TrustedTime::Now()) {
    JData::SaveDateTime(PGKeys::xTimers::DateAppClosedDSKey, *now, /*autoCommit=*/true);
  }
  for (ITimerCountdown* timer : appTimers) {
    if (auto* persistent = dynamic_cast<IPersistent*>(timer)) persistent->Save();
  }
  savedSinceLoad = true;
}

void AppTimerCounterMonom::LoadData() {
  if (!savedSinceLoad) return;
  savedSinceLoad = false;
  GameConstants::App::LoadDateAppClosed();
  for (ITimerCountdown* timer : appTimers) {
    if (auto* persistent = dynamic_cast<IPersistent*>(timer)) persistent->Load();
  }
}

void AppTimerCounterMonom::OnApplicationPause(bool paused) {
  if (paused) {
    SaveData();
  } else {
    LoadData();
  }
}

void AppTimerCounterMonom::OnApplicationFocus(bool focused) {
  if (focused) {
    LoadData();
  } else {
    SaveData();
  }
}

void AppTimerCounterMonom::OnApplicationQuit() { SaveData(); }
