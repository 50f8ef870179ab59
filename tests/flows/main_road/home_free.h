#pragma once

#include <initializer_list>
#include <string_view>

#include "navigation/juliet.h"

namespace flows {

// Arrivals home as a player meets them, for any run that steps frames and taps buttons
// by name (StepUntil, Step, ButtonLive, TapButton, HomeEntered). An arrival home may
// bring the daily reward popup: at once at the first arrival of a normal opening, or
// from the alert queue a frame after a later one.
struct Home {
  static constexpr std::string_view kHome = "HomeScreenUnit";
  static constexpr std::string_view kDailyPopup = "DailyChainPopupUnit";

  static bool DailyPopupInFront() { return Juliet::CurrentUnitName() == kDailyPopup; }

  // Steps until the arrival in progress has settled: the character has arrived, home or
  // the popup the arrival opened rests in front, and the arrival's alerts have run.
  template <class Run>
  static bool Settle(Run& run, float maxSeconds = 10.0f) {
    const auto resting = [] { return !Juliet::IsAnyBusy() && (Juliet::CurrentUnitName() == kHome || DailyPopupInFront()); };
    if (!run.StepUntil([&] { return run.HomeEntered() && resting(); }, maxSeconds)) return false;
    // The alerts run a frame after the change that ended on home.
    run.Step(2);
    return run.StepUntil([] { return !Juliet::IsAnyBusy(); }, 3.0f);
  }

  // Taps the daily popup's OK once it takes taps: the one OK, or the small one beside
  // remind-me while notifications are not decided.
  template <class Run>
  static bool CloseDailyPopup(Run& run) {
    std::string_view ok;
    const auto okLive = [&] {
      for (std::string_view button : {"DailyOkButton", "DailyOkSmallButton"}) {
        if (run.ButtonLive(button)) ok = button;
      }
      return !ok.empty();
    };
    return run.StepUntil(okLive, 3.0f) && run.TapButton(ok);
  }

  // Steps until home is free to play from, closing the daily popup that the arrival
  // brought as a player would.
  template <class Run>
  static bool WaitFree(Run& run, float maxSeconds = 10.0f) {
    if (!Settle(run, maxSeconds)) return false;
    if (DailyPopupInFront() && !CloseDailyPopup(run)) return false;
    return run.StepUntil([] { return !Juliet::IsAnyBusy() && Juliet::CurrentUnitName() == kHome; }, 3.0f);
  }
};

}  // namespace flows
