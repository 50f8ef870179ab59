#pragma once

#include <cstdint>

// The switch ids of the game (the offer-row ids of IdRILS serve as switch ids as well).
// The misspelt names are the ones the rest of the game uses.
struct IDToggles {
  static constexpr int32_t T01_TOUCH = 1;
  static constexpr int32_t T02_SOUND_FX_VOLUME = 2;
  static constexpr int32_t T03_BGM_VOLUME = 3;
  static constexpr int32_t T04_MAINCHAR_INPUT = 4;
  static constexpr int32_t T98_PAUSE_CHECKER = 98;
  static constexpr int32_t T99_ADNROID_BACK_BUTTON = 99;
  static constexpr int32_t T99_ADNROID_BACK_BUTTON_GENERAL = 199;
};
