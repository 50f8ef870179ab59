#include "meta/timers/timer_text_updater_view.h"

#include <algorithm>

#include "meta/timers/next_free_gift_timer_model.h"
#include "registry/pg_sig.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_text.h"

namespace {

// The inline sprite of the text's sprite set that draws the clock.
constexpr const char* kClockSprite = "<sprite=0> ";

}  // namespace

void TimerTextUpdaterView::OnCreate() {
  if (myTimerText == nullptr) myTimerText = GetComponent<host::UIText>();
  pgSIG::GP().TimerStateChanged.AddListener<&TimerTextUpdaterView::onTimerStateChanged>(this);
}

void TimerTextUpdaterView::OnDestroy() {
  pgSIG::GP().TimerStateChanged.RemoveListener<&TimerTextUpdaterView::onTimerStateChanged>(this);
}

void TimerTextUpdaterView::onTimerStateChanged(IDTimers timer, System::TimeSpan span) {
  if (timer == myTimer) UpdateTimerState(span);
}

void TimerTextUpdaterView::UpdateTimerState(System::TimeSpan span) {
  _timerState = span;
  timerUpdated_.Raise();
  if (!canBeVisuallyUpdated || !AutoUpdateText) return;
  host::Log::Info("AutoUpdateText in name= " + Name());
  if (myTimerText != nullptr) myTimerText->SetText(GetTimerString());
}

const std::string& TimerTextUpdaterView::GetTimerString() {
  dontConsiderSeconds();
  return timerString;
}

// The gift is there once its count is down to the last minute, so the time shown runs
// to that moment.
int64_t TimerTextUpdaterView::ReadyAtSeconds() const {
  return myTimer == IDTimers::TimeToNextFreeGift ? NextFreeGiftTimerModel::ElapsedBelowSecs - 1 : 0;
}

// From an hour on, hours and minutes; below it, minutes and seconds, so the text moves at
// every second the timer reports. Days are not shown.
void TimerTextUpdaterView::dontConsiderSeconds() {
  host::Localization& texts = host::Localization::Shared();
  const System::TimeSpan left(std::max<int64_t>(_timerState.Ticks() - ReadyAtSeconds() * System::TimeSpan::TicksPerSecond, 0));
  const int hours = left.Hours();
  const int minutes = left.Minutes();
  timerString = kClockSprite;
  if (hours != 0) {
    timerString += std::to_string(hours) + texts.Translate("Mix/Hour") + " " + std::to_string(minutes) +
                   texts.Translate("Mix/Minute");
    return;
  }
  const int seconds = left.Seconds();
  timerString += std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}
