/*
 * Looks for the counter first and throws without it, so the timer model is not loaded when there
 * is nothing to hand it to.
 */
#include "shell/startup/pg_timers_initers.h"

#include <stdexcept>

#include "shell/inject/context_boot_roots.h"
#include "host/scene/scene_object.h"

void PGTimersIniters::Initialize() {
  appTimerCounterMonom = GetComponent<AppTimerCounterMonom>();
  if (!appTimerCounterMonom) throw std::runtime_error("no app timer counter beside " + Name());
  nextFreeGiftTimerModel = GlobalContextBootRoot::GetBinding<INextFreeGiftTimerModel>();
  nextFreeGiftTimerModel->Load();
  appTimerCounterMonom->AddTimers({nextFreeGiftTimerModel});
}
