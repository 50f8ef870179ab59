#pragma once

#include <array>
#include <cstdint>

#include "host/scene/component.h"

// The rising note of a perfect streak: eight notes, then again from the first.
class PerfectStreakSoundsManager : public host::Component {
 public:
  static constexpr int32_t PerfectScaleLenght = 8;
  static constexpr int32_t DummyFirstSound = 0;
  static constexpr std::array<int32_t, 11> SoundScale{DummyFirstSound, 601, 602, 603, 604, 605,
                                                      606, 607, 608, 609, 610};

  // The note of the n-th perfect park in a row (the dummy entry for n = 0).
  static int32_t ScaleSoundFor(int32_t streak);
  static void PlayScaleSound();
};
