/*
 * Walks the listed timers to count them down each frame, to force one to elapse, and to save or
 * reload them as the app leaves and returns. Pause, focus loss and quit save; resume and focus
 * gain load. The savedSinceLoad flag links the two, so a load with no save before it does nothing.
 * Every walk goes through EachTimer, which rechecks this object and the list size at each step.
 */
#include "meta/timers/app_timer_counter_monom.h"

#include "core/keeper/keeper.h"
#include "core/persistence/i_persistent.h"
#include "foundation/constants/game_constants.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/engine/engine.h"
#include "host/scene/scene.h"
#include "meta/timers/trusted_time.h"

using Morvane::Persistency::JData;

void AppTimerCounterMonom::OnCreate() {
  MonoStrange::OnCreate();
  Morvane::Library::Keeper::Keeper::Push(this);
}

// A timer's signals (and a load that finds it elapsed) reach listeners that may destroy
// this ticker or hand it other timers at once: the walk goes by index under a walk scope
// and stops with the ticker.
template <class Deed>
bool AppTimerCounterMonom::EachTimer(Deed&& deed) {
  const host::Scene::WalkScope walk(GetScene());
  const host::Ref<host::Component> self(this);
  for (size_t i = 0; self && i < appTimers.size(); ++i) {
    if (ITimerCountdown* timer = appTimers[i]) deed(*timer);
  }
  return static_cast<bool>(self);
}

void AppTimerCounterMonom::OnUpdate() {
  const float delta = host::Engine::Current().Time().DeltaTime();
  EachTimer([delta](ITimerCountdown& timer) {
    if (timer.IsEnabled()) timer.DecreaseTimer(delta);
  });
}

void AppTimerCounterMonom::MakeTimerElapse(IDTimers id) {
  EachTimer([id](ITimerCountdown& timer) {
    if (timer.GetID() == id) timer.MakeTimerElapse();
  });
}

void AppTimerCounterMonom::SaveData() {
  // Without a time from TrustedTime the stored closing date is left as it was, while the timers
  // are still saved.
  if (const auto now = TrustedTime::Now()) {
    JData::SaveDateTime(PGKeys::xTimers::DateAppClosedDSKey, *now, /*autoCommit=*/true);
  }
  if (!EachTimer([](ITimerCountdown& timer) {
        if (auto* persistent = dynamic_cast<IPersistent*>(&timer)) persistent->Save();
      })) {
    // The ticker is gone at this point, so setting the member below would write to a destroyed
    // object.
    return;
  }
  savedSinceLoad = true;
}

void AppTimerCounterMonom::LoadData() {
  if (!savedSinceLoad) return;
  // Cleared before the walk, because a listener may destroy the ticker or trigger another load,
  // which then returns at once.
  savedSinceLoad = false;
  GameConstants::App::LoadDateAppClosed();
  EachTimer([](ITimerCountdown& timer) {
    if (auto* persistent = dynamic_cast<IPersistent*>(&timer)) persistent->Load();
  });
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
