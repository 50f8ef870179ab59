#pragma once

#include <cstdint>
#include <string>

#include "foundation/time/date_time.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"
#include "registry/types/id_timers.h"

namespace host {
class UIText;
}

// Shows the time left until one timer's end, rebuilt at every whole second the timer
// reports, after the inline clock picture of its "<sprite=0>" tag.
class TimerTextUpdaterView : public host::Component {
 public:
  void UpdateTimerState(System::TimeSpan span);
  // Builds the text for the last time received; leaves it in timerString too.
  const std::string& GetTimerString();
  host::Event<>& timerUpdated() { return timerUpdated_; }

  IDTimers myTimer = IDTimers::TimeToNextFreeGift;
  host::Ref<host::UIText> myTimerText;
  bool AutoUpdateText = false;
  std::string timerString;

 protected:
  void OnCreate() override;
  void OnEnable() override { canBeVisuallyUpdated = true; }
  void OnDisable() override { canBeVisuallyUpdated = false; }
  void OnDestroy() override;

 private:
  void onTimerStateChanged(IDTimers timer, System::TimeSpan span);
  void dontConsiderSeconds();

  bool canBeVisuallyUpdated = false;
  host::Event<> timerUpdated_;
  System::TimeSpan _timerState{};
};
