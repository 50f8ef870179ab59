#include "meta/timers/timer_text_updater_view.h"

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

// Hours and minutes, or minutes alone under an hour, of the span as the timer reports it;
// days and seconds are not shown.
void TimerTextUpdaterView::dontConsiderSeconds() {
  host::Localization& texts = host::Localization::Shared();
  const int hours = _timerState.Hours();
  const int minutes = _timerState.Minutes();
  timerString = kClockSprite;
  if (hours != 0) timerString += std::to_string(hours) + texts.Translate("Mix/Hour") + " ";
  timerString += std::to_string(minutes) + texts.Translate("Mix/Minute");
}
